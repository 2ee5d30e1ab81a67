#include "platform/framework/ElfSymbols.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool readAt(int fd, void* to, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t r =
        ::pread(fd, static_cast<char*>(to) + done, size - done, static_cast<off_t>(offset + done));
    if (r <= 0)
      return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

bool ElfSymbols::Find(const char* path, uintptr_t imageStart, uintptr_t address, char* name,
                      size_t nameSize, uint64_t& offset, Scratch& scratch) {
  if (nameSize == 0 || address < imageStart)
    return false;
  const Descriptor d{::open(path, O_RDONLY | O_CLOEXEC)};
  Elf64_Ehdr eh;
  if (d.fd < 0 || !readAt(d.fd, &eh, sizeof eh, 0) ||
      std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_phentsize != sizeof(Elf64_Phdr))
    return false;
  // The image's first byte in memory is its first loaded segment's page.
  uint64_t firstVaddr = 0;
  for (unsigned i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    if (!readAt(d.fd, &ph, sizeof ph, eh.e_phoff + uint64_t(i) * sizeof ph))
      return false;
    if (ph.p_type == PT_LOAD) {
      firstVaddr = ph.p_vaddr & ~uint64_t(0xFFF);
      break;
    }
  }
  const uint64_t wanted = address - imageStart + firstVaddr;
  // The full symbol table when the file has one, else the dynamic one.
  Elf64_Shdr table{}, names{};
  bool haveTable = false;
  for (int pass = 0; pass < 2 && !haveTable; ++pass)
    for (unsigned i = 0; i < eh.e_shnum && !haveTable; ++i) {
      Elf64_Shdr sh;
      if (!readAt(d.fd, &sh, sizeof sh, eh.e_shoff + uint64_t(i) * sizeof sh))
        return false;
      if (sh.sh_type == (pass == 0 ? SHT_SYMTAB : SHT_DYNSYM) && sh.sh_link < eh.e_shnum &&
          sh.sh_entsize == sizeof(Elf64_Sym) &&
          readAt(d.fd, &names, sizeof names, eh.e_shoff + uint64_t(sh.sh_link) * sizeof names)) {
        table = sh;
        haveTable = true;
      }
    }
  if (!haveTable)
    return false;
  constexpr uint64_t kChunk = sizeof scratch.symbols / sizeof scratch.symbols[0];
  Elf64_Sym best{};
  const uint64_t count = table.sh_size / sizeof(Elf64_Sym);
  for (uint64_t first = 0; first < count; first += kChunk) {
    const uint64_t n = std::min(kChunk, count - first);
    if (!readAt(d.fd, scratch.symbols, n * sizeof(Elf64_Sym),
                table.sh_offset + first * sizeof(Elf64_Sym)))
      break;
    for (uint64_t k = 0; k < n; ++k) {
      const Elf64_Sym& sym = scratch.symbols[k];
      // Only a function whose extent holds the address names it: one without a
      // size (an alias, a cold part's label) or one that ends before it says
      // nothing about the address.
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF ||
          sym.st_value == 0 || sym.st_value > wanted || wanted - sym.st_value >= sym.st_size ||
          sym.st_value < best.st_value)
        continue;
      best = sym;
    }
  }
  if (best.st_value == 0 || best.st_name >= names.sh_size)
    return false;
  const uint64_t room = std::min<uint64_t>(nameSize - 1, names.sh_size - best.st_name);
  std::memset(name, 0, nameSize);
  if (!readAt(d.fd, name, room, names.sh_offset + best.st_name) || !name[0])
    return false;
  offset = wanted - best.st_value;
  return true;
}
