// A library of known layout for the symbol reader's tests, built once as is
// and once stripped. In this order, from pd_fixture_mark:
//   pd_fixture_mark    exported, no size (as an alias or a cold part's label), 16 bytes
//   pd_fixture_sized   exported, 32 bytes
//   (16 bytes inside no function)
//   pd_fixture_hidden  local, calls the function it is handed (named only
//                      by the full symbol table, which stripping removes)
//   pd_fixture_call    exported, hands its argument on to pd_fixture_hidden
#if defined(__x86_64__)
asm(R"(
  .pushsection .text
  .globl pd_fixture_mark
  .type pd_fixture_mark, @function
pd_fixture_mark:
  .fill 16, 1, 0xcc

  .globl pd_fixture_sized
  .type pd_fixture_sized, @function
pd_fixture_sized:
  .fill 32, 1, 0x90
  .size pd_fixture_sized, 32

  .fill 16, 1, 0xcc

  .type pd_fixture_hidden, @function
pd_fixture_hidden:
  .cfi_startproc
  sub $8, %rsp
  .cfi_adjust_cfa_offset 8
  call *%rdi
  add $8, %rsp
  .cfi_adjust_cfa_offset -8
  ret
  .cfi_endproc
  .size pd_fixture_hidden, . - pd_fixture_hidden

  .globl pd_fixture_call
  .type pd_fixture_call, @function
pd_fixture_call:
  .cfi_startproc
  jmp pd_fixture_hidden
  .cfi_endproc
  .size pd_fixture_call, . - pd_fixture_call
  .popsection
)");
#endif
