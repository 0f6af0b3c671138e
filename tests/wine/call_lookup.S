/* Calls one lookup exactly the way the host does: code in EAX, SourceKind address in EDX,
   text buffer in ECX, nothing on the stack. Before the call EBX, ESI, EDI and EBP hold
   sentinels; afterwards their values and ESP are stored for the caller to check.

   void call_lookup(void* fn, uint32_t code, uint16_t* kind, uint8_t* text, uint32_t seen[5]);
   seen: EBX, ESI, EDI, EBP after the call, and ESP after minus ESP before. */
    .text
    .globl _call_lookup
_call_lookup:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 36(%esp), %eax
    movl %eax, seen_ptr
    movl 20(%esp), %eax
    movl %eax, target
    movl %esp, esp_before
    movl 28(%esp), %edx
    movl 32(%esp), %ecx
    movl 24(%esp), %eax
    movl $0xB1B2B3B4, %ebx
    movl $0x51525354, %esi
    movl $0xD1D2D3D4, %edi
    movl $0xE1E2E3E4, %ebp
    cld
    call *target
    movl %esp, esp_after
    movl seen_ptr, %eax
    movl %ebx, 0(%eax)
    movl %esi, 4(%eax)
    movl %edi, 8(%eax)
    movl %ebp, 12(%eax)
    movl esp_after, %ecx
    subl esp_before, %ecx
    movl %ecx, 16(%eax)
    /* Put the stack back as it was whatever the callee did, so a fault is reported, not a crash. */
    movl esp_before, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .data
    .balign 4
seen_ptr:   .long 0
target:     .long 0
esp_before: .long 0
esp_after:  .long 0
