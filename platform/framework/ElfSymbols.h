// Names of the functions that machine addresses lie in, read from an image
// file's own symbol table (or its dynamic one), for stacks and crash logs.
// Reads the file with plain system calls into the buffers it is handed and
// allocates nothing, so that a signal handler may call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <elf.h>

namespace ElfSymbols {

// Room for the symbols read at a time; one per caller and thread.
struct Scratch {
  Elf64_Sym symbols[512];
};

// The function of the image file at path, loaded with its first byte at
// imageStart, that holds address: its (mangled) name into name, cut to
// nameSize - 1 bytes, and address's offset into it. False when the address
// lies inside no function symbol's extent (its size), as in code a stripped
// file names nowhere, or the file is no 64-bit ELF image.
bool Find(const char* path, uintptr_t imageStart, uintptr_t address, char* name, size_t nameSize,
          uint64_t& offset, Scratch& scratch);

} // namespace ElfSymbols
