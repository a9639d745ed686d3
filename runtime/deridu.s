; ===========================================================================
;  deridu - the Pascal run-time library of Kestrovanta programs
; ===========================================================================
;
;  68000 assembly for GNU as in MRI mode (m68k-linux-gnu-as -m68000 --mri).
;  This is the calculator side: it makes no system call and keeps all of
;  its state in its own data areas below.  Programs reach the routines as
;  deridu::name (deridu[name] on Fargo 1), which the test tool chain spells
;  deridu__name.
;
;  Registers.  Every routine changes no register except the results listed
;  with it.  The condition codes are undefined after every routine.
;
;  Pascal-stack arguments.  The caller pushes them with -(a6); each routine
;  removes its own arguments, so a6 is the same after the call as before
;  (strcat to a push target is the one routine that leaves data behind: the
;  string it was asked to push).
;
;  ---- Run-time state ----------------------------------------------------
;
;  register_pascal_program (d0.w size, a5 = __pascal_end_of_program,
;  a4 = __pascal_function_result) resets everything below and sets a6 to
;  the top of a static Pascal stack of PSTACK_MAX bytes.  The size asked
;  for in d0 is rounded up to an even number; the 16 bytes below that many
;  bytes are filled with a guard pattern, and handle_exceptions reports
;  exception 6 when a normally ending program has damaged it.  A size above
;  PSTACK_MAX is exception 4: the program ends at once through
;  __pascal_end_of_program with the system stack it was started with.
;
;  ---- Libraries ----------------------------------------------------------
;
;  A library compiled by kv has a result cell of its own
;  (__pascal_function_result in its data) and reads there what this
;  library's routines leave for it.  Every routine it exports is entered
;  from outside through an entry that registers the library's cell for the
;  time of the call and gives the caller's back at the return:
;       pea     __pascal_function_result(PC)   ; the library's cell
;       jsr     deridu::EnterLibrary
;       bsr     _routine
;       (move.x __pascal_function_result,d0    ; a small function result)
;       jsr     deridu::LeaveLibrary
;       rts
;  EnterLibrary takes the library's cell from the system stack, registers
;  it, and leaves the cell registered until then (the caller's) in its
;  place.  LeaveLibrary takes that long off the system stack, copies the
;  long in the library's cell (a function's result, for a result over 4
;  bytes the address of its copy on the function-result stack) into the
;  caller's cell and registers the caller's cell again.  Nothing of the
;  caller stays in the library, so one library serves every program that
;  calls it, and libraries calling libraries nest.  A try record keeps the
;  cell registered at its EnableTry, so an exception that leaves a library
;  for a handler of the caller gives the caller's cell back.
;
;  ---- Exceptions ---------------------------------------------------------
;
;  An exception is a run-time error that the program cannot continue past:
;     1  integer division by zero (pascal_mod, pascal_div, pascal_divu,
;        pascal_modu)
;     2  real division by zero (ffp68343 ffpdiv)
;     3  function-result stack full (too many live string results or
;        temporaries, or a concatenation longer than the free space)
;     4  Pascal stack larger than PSTACK_MAX asked for
;     5  try statements nested deeper than TRY_MAX
;     6  Pascal stack overflow (guard damaged; found at the program's end)
;     7  Pascal stack unbalanced: a6 at __pascal_end_of_program of a normal
;        end is not where the entry push left it (found at the end)
;  deridu__raise (d0.l code, a1 = the system stack pointer of the Pascal
;  code that called the failing routine; never returns) records the code
;  in deridu__last_exception and unwinds:
;  - Try records above the innermost armed one are discarded: those that
;    already fired (their else part is running) and any left by routines
;    that have returned (their saved a7 lies below a1).
;  - With an armed record left, it fires: the function-result stack is cut
;    back to its height at EnableTry, d0-d7/a0-a6 and a7 get the values
;    they had when EnableTry was called, the result cell registered then is
;    registered again, and execution continues at the
;    handler address (the a3 of that moment).  The record stays until the
;    DisableTry at the end of the else part removes it.
;  - Without one, the exception is pending: a6 is set as right after the
;    program's entry push, a7 to the system stack saved there, and control
;    goes to __pascal_end_of_program, whose handle_exceptions call returns
;    the code in d0 (and stores it in deridu__exit_code).  A program that
;    ends normally gets 0 there.
;
;  EnableTry (a3 = handler) pushes a try record: the registers, the system
;  stack pointer of its caller, the height of the function-result stack and
;  the registered result cell.
;  DisableTry pops the innermost record.  At most TRY_MAX records are live.
;
;  A record never outlives the routine that made it, even when the routine
;  leaves its try block by a jump (exit, goto, break) and so never reaches
;  the DisableTry.  A stack pointer alone cannot tell: the next routine
;  called at the same depth runs at the same a7, in a frame that may be the
;  same byte for byte.  So the routine's return itself drops its records.
;  A routine's frame above the a7 of its body is its 60 bytes of saved
;  registers (movem.l d0-d7/a0-a6,-(a7) at the entry), then its return
;  address; the first EnableTry of an activation keeps that return address
;  in its record and puts rt_try_return in its place.  The routine's rts
;  then reaches rt_try_return, which drops every record made since the
;  routine was entered and returns to the real address, with the registers
;  and condition codes the routine returned with.  The record that holds
;  the return address puts it back when DisableTry, or an exception in its
;  else part, removes the record.
;  No return address is taken in the main program (EnableTry called with
;  the a7 of the program's entry push, no frame above it), nor in a frame
;  that has a status word above the saved registers (an interrupt
;  routine's "move.w sr,-(a7)" in supervisor state: bit 13, S, of that
;  word is set, which is never so in the high word of a 68000 return
;  address).  Such records are dropped as before: EnableTry and DisableTry
;  first drop the records of routines that have returned (saved a7 below
;  their caller's), and an exception skips them.  All this relies on a
;  routine body leaving a7 where its entry put it: generated code keeps its
;  temporaries on the Pascal stack, and an asm section must not leave data
;  on the system stack across a try.
;
;  ---- Function-result stack ----------------------------------------------
;
;  Function results over 4 bytes (strings) and the concatenated operands of
;  string comparisons live on a stack of RSTACK_SIZE bytes.  It grows
;  upward; rt_rs_top points past the top entry.  An entry is its data
;  (a zero-terminated string, padded to an even length) followed by an
;  8-byte header:
;     +0 long  the system stack pointer at the call that made the entry
;     +4 word  total size of the entry in bytes, header included
;     +6 byte  kind: 1 function result, 2 / 3 comparison operand of side
;              0 / 1 (made by strcat, consumed by strcmp)
;     +7 byte  flags: bit 0 dead (released, dropped once on top),
;              bit 1 used (already taken as an operand by strcat/strcmp)
;  MoveArea (a0 = the result string in the function's frame) copies the
;  string (at most MAXSTR-1 characters) into a new entry of kind 1 and
;  stores the entry's data address in __pascal_function_result.
;  MergeFuncLvl releases, from the top, every entry made below the caller's
;  system stack pointer: the results of functions that the caller's
;  expression called (their MoveArea ran inside the callee's frame) and
;  anything deeper frames leaked.  Results of expressions suspended in
;  calling routines were made at a higher stack pointer and stay, as do the
;  comparison operands of the caller itself.  Within one routine the rule
;  cannot tell an inner expression from an outer one: an inner expression
;  that merges while an outer expression of the same routine still holds a
;  large result releases that result too.
;  MergeLast releases the top function result (a statement call).
;  strcat and strcmp find a string function result through the address of
;  __pascal_function_result: the k-th such operand of one call (strcat:
;  pieces left to right; strcmp: right side, then left side) is the k-th
;  kind-1 entry from the top that no earlier operand used.  With no such
;  entry the operand is the bytes of __pascal_function_result itself.
;  strcmp releases the comparison operands it reads.
;
;  ---- Strings ------------------------------------------------------------
;
;  strcat: Pascal stack from a6 upward: destination (long), length word
;  (maximum size in bytes including the terminator; for a comparison side
;  the side number times $100), the piece addresses first to last (longs),
;  the end marker ($ffffffff for an assignment, $fffffffe for a comparison
;  side).  The destination is an address, or $fffffffe for a push (the
;  result then takes `length` bytes on the Pascal stack, zero-filled after
;  the terminator, and a6 points at it), or, for a comparison side, an
;  unused long.  The text is built in the free part of the function-result
;  stack first, so a piece may be the destination itself.  An assignment
;  keeps at most length-1 characters.
;  strcmp: Pascal stack: right operand at (a6), left at 4(a6); each is an
;  address, the address of __pascal_function_result, or a comparison-side
;  marker ($ffffffff side 0, $fffffffe side 1).  Result d0.l = -1, 0 or 1
;  as the left string is below, equal to or above the right one (bytes
;  compared unsigned, a prefix is below the longer string).
;
;  ---- Integer arithmetic -------------------------------------------------
;
;  pascal_mod, pascal_mul, pascal_mulu, pascal_div, pascal_divu,
;  pascal_modu: Pascal stack: left operand (dividend) at (a6), right
;  operand (divisor) at 4(a6), both longs (the right one is pushed first).
;  The long result goes to __pascal_function_result.  div truncates toward
;  zero; mod has the sign of the dividend (so left = div*right + mod);
;  -$80000000 div -1 wraps to -$80000000.  mul and mulu give the low 32
;  bits of the product (the same bits).  A zero divisor is exception 1.
; ===========================================================================

        xdef    deridu__register_pascal_program
        xdef    deridu__handle_exceptions
        xdef    deridu__MoveArea
        xdef    deridu__MergeFuncLvl
        xdef    deridu__MergeLast
        xdef    deridu__pascal_mod
        xdef    deridu__pascal_mul
        xdef    deridu__pascal_mulu
        xdef    deridu__pascal_div
        xdef    deridu__pascal_divu
        xdef    deridu__pascal_modu
        xdef    deridu__strcat
        xdef    deridu__strcmp
        xdef    deridu__strlen
        xdef    deridu__strpos
        xdef    deridu__strcopy
        xdef    deridu__strchar
        xdef    deridu__strresult
        xdef    deridu__EnableTry
        xdef    deridu__DisableTry
        xdef    deridu__EnterLibrary
        xdef    deridu__LeaveLibrary
        xdef    deridu__raise
        xdef    deridu__last_exception
        xdef    deridu__exit_code
        xdef    deridu__rs_base
        xdef    deridu__rs_top
        xdef    deridu__try_depth

PSTACK_MAX      equ     32768           ; largest Pascal stack
GUARD_BYTES     equ     16
GUARD_PATTERN   equ     $6b764775
RSTACK_SIZE     equ     16384           ; function-result stack
RSTACK_SLACK    equ     4096            ; room for string copies reading past
MAXSTR          equ     4096            ; longest string MoveArea keeps
TRY_MAX         equ     32
TRY_REC         equ     84              ; one try record:
TR_A7           equ     60              ;   d0-d7/a0-a6 at 0, then a7 of the caller
TR_HEIGHT       equ     64              ;   function-result stack height
TR_FIRED        equ     68              ;   word: the handler has run
TR_SLOT         equ     72              ;   where the routine's return address was, or 0
TR_RETURN       equ     76              ;   the return address taken from there
TR_CELL         equ     80              ;   the result cell registered then
FRAME_RETURN    equ     60              ; return address above a routine body's a7

EX_DIVZERO      equ     1
EX_RSTACK       equ     3
EX_PSTACK_SIZE  equ     4
EX_TRY_DEPTH    equ     5
EX_PSTACK_OVER  equ     6
EX_UNBALANCED   equ     7

HDR_SITE        equ     -8              ; header fields, from the entry's top
HDR_TOTAL       equ     -4
HDR_KIND        equ     -2
HDR_FLAGS       equ     -1
KIND_RESULT     equ     1
KIND_SIDE0      equ     2
FLAG_DEAD       equ     0               ; bit numbers
FLAG_USED       equ     1

; ---------------------------------------------------------------------------
; register_pascal_program: d0.w Pascal stack size, a5 exit path, a4 address
; of __pascal_function_result.  Result: a6 = top of the Pascal stack.
; ---------------------------------------------------------------------------
deridu__register_pascal_program:
        movem.l d0-d1/a0,-(a7)
        move.l  a5,rt_end_label
        move.l  a4,rt_fr_addr
        clr.l   rt_pending
        clr.l   deridu__last_exception
        clr.w   deridu__try_depth
        clr.l   rt_guard
        move.l  #deridu__rs_base,deridu__rs_top
        lea     rt_pstack_top,a0
        subq.l  #4,a0
        move.l  a0,rt_prog_a6
        moveq   #0,d1
        move.w  d0,d1
        addq.l  #1,d1
        and.l   #$fffffffe,d1
        cmp.l   #PSTACK_MAX,d1
        bhi.s   rp_too_big
        lea     rt_pstack_top,a0
        sub.l   d1,a0
        move.l  #GUARD_PATTERN,d0
        moveq   #GUARD_BYTES/4-1,d1
rp_guard:
        move.l  d0,-(a0)
        dbra    d1,rp_guard
        move.l  a0,rt_guard
        movem.l (a7)+,d0-d1/a0
        lea     rt_pstack_top,a6
        rts
rp_too_big:
        movem.l (a7)+,d0-d1/a0
        move.l  #EX_PSTACK_SIZE,rt_pending
        move.l  #EX_PSTACK_SIZE,deridu__last_exception
        lea     rt_pstack_top,a6
        addq.l  #4,a7                   ; the caller's system stack
        move.l  a7,-(a6)                ; as the program's entry push does
        jmp     (a5)

; ---------------------------------------------------------------------------
; handle_exceptions: results d0.l = exception code that ended the program
; (0 = normal end), a6 = as right after the program's entry push.
; ---------------------------------------------------------------------------
deridu__handle_exceptions:
        move.l  rt_pending,d0
        bne.s   he_done
        movem.l d1/a0,-(a7)
        cmp.l   rt_prog_a6,a6
        beq.s   he_balanced
        moveq   #EX_UNBALANCED,d0
        move.l  d0,deridu__last_exception
        bra.s   he_checked
he_balanced:
        move.l  rt_guard,d1
        beq.s   he_checked
        move.l  d1,a0
        moveq   #GUARD_BYTES/4-1,d1
he_guard:
        cmp.l   #GUARD_PATTERN,(a0)+
        bne.s   he_damaged
        dbra    d1,he_guard
        bra.s   he_checked
he_damaged:
        moveq   #EX_PSTACK_OVER,d0
        move.l  d0,deridu__last_exception
he_checked:
        movem.l (a7)+,d1/a0
he_done:
        move.l  d0,deridu__exit_code
        clr.w   deridu__try_depth
        move.l  #deridu__rs_base,deridu__rs_top
        move.l  rt_prog_a6,a6
        rts

; ---------------------------------------------------------------------------
; raise: d0.l exception code, a1 system stack pointer of the Pascal code
; that called the failing routine.  Does not return.
; ---------------------------------------------------------------------------
deridu__raise:
        move.l  d0,deridu__last_exception
ra_next:
        move.w  deridu__try_depth,d1
        beq.s   ra_unhandled
        subq.w  #1,d1
        mulu    #TRY_REC,d1
        lea     rt_trys,a0
        add.l   d1,a0
        cmp.l   TR_A7(a0),a1
        bhi.s   ra_drop                 ; its routine has returned: frame gone
        tst.w   TR_FIRED(a0)
        bne.s   ra_fired                ; already fired: its else part failed
        move.w  #1,TR_FIRED(a0)
        move.l  TR_HEIGHT(a0),deridu__rs_top
        move.l  TR_CELL(a0),rt_fr_addr
        move.l  TR_A7(a0),a7
        movem.l (a0),d0-d7/a0-a6
        jmp     (a3)
ra_fired:
        bsr     rt_release_return       ; the frame is still there (above a1)
ra_drop:
        subq.w  #1,deridu__try_depth
        bra.s   ra_next
ra_unhandled:
        move.l  d0,rt_pending
        move.l  rt_prog_a6,a6
        move.l  (a6),a7
        move.l  rt_end_label,a5
        jmp     (a5)

; rt_drop_stale: a1 = caller's system stack pointer; pops the try records
; of routines that have returned (only records that hold no return
; address can be left: the others went with their routine's return).
; Changes d0, a0.
rt_drop_stale:
        move.w  deridu__try_depth,d0
        beq.s   ds_done
        subq.w  #1,d0
        mulu    #TRY_REC,d0
        lea     rt_trys,a0
        add.l   d0,a0
        cmp.l   TR_A7(a0),a1
        bls.s   ds_done
        subq.w  #1,deridu__try_depth
        bra.s   rt_drop_stale
ds_done:
        rts

; rt_claim_return: a0 = the new record (TR_SLOT clear), a1 = the caller's
; system stack pointer.  In a routine body whose return address is not yet
; taken, the record takes it and puts rt_try_return in its place.  Changes
; no register.
rt_claim_return:
        movem.l d0/a2,-(a7)
        move.l  rt_prog_a6,a2
        move.l  (a2),d0                 ; a7 of the program's entry push
        sub.l   a1,d0
        cmp.l   #FRAME_RETURN+4,d0
        blt.s   cr_done                 ; no routine frame above a1: main program
        lea     FRAME_RETURN(a1),a2
        btst    #5,(a2)                 ; bit 13 of the word there
        bne.s   cr_done                 ; a status word: an interrupt routine
        cmp.l   #rt_try_return,(a2)
        beq.s   cr_done                 ; an earlier record of this routine has it
        move.l  (a2),TR_RETURN(a0)
        move.l  a2,TR_SLOT(a0)
        move.l  #rt_try_return,(a2)
cr_done:
        movem.l (a7)+,d0/a2
        rts

; rt_release_return: a0 = a record being removed while its routine is
; still active; puts back the return address it took, if any.  Changes no
; register.
rt_release_return:
        tst.l   TR_SLOT(a0)
        beq.s   rl_done
        move.l  a1,-(a7)
        move.l  TR_SLOT(a0),a1
        move.l  TR_RETURN(a0),(a1)
        move.l  (a7)+,a1
rl_done:
        rts

; rt_try_return: reached by the rts of a routine whose return address a
; live record holds.  Drops the records made since the routine was entered
; (those whose saved a7 lies below the return address' place), the last of
; them being the one with the return address, and returns there with the
; registers and condition codes the routine returned with.
rt_try_return:
        subq.l  #4,a7                   ; the return address' place again
        move.w  sr,-(a7)                ; the routine's condition codes (the
                                        ; 68000 reads sr in user state too)
        movem.l d0/a0-a1,-(a7)
        lea     14(a7),a1               ; a1 = the return address' place
tr_next:
        move.w  deridu__try_depth,d0
        beq.s   tr_lost
        subq.w  #1,d0
        mulu    #TRY_REC,d0
        lea     rt_trys,a0
        add.l   d0,a0
        cmp.l   TR_A7(a0),a1
        bls.s   tr_lost                 ; a caller's record before the owner
        subq.w  #1,deridu__try_depth
        cmp.l   TR_SLOT(a0),a1
        bne.s   tr_next
        move.l  TR_RETURN(a0),(a1)
        movem.l (a7)+,d0/a0-a1
        move.w  (a7)+,ccr
        rts
tr_lost:
        illegal                         ; the record with the address is gone

; ---------------------------------------------------------------------------
; EnableTry: a3 handler address.  DisableTry: no arguments.
; ---------------------------------------------------------------------------
deridu__EnableTry:
        movem.l d0/a0-a1,-(a7)
        lea     16(a7),a1
        bsr     rt_drop_stale
        move.w  deridu__try_depth,d0
        cmp.w   #TRY_MAX,d0
        bcc.s   et_full
        mulu    #TRY_REC,d0
        lea     rt_trys,a0
        add.l   d0,a0
        movem.l d0-d7/a0-a6,(a0)
        move.l  (a7),(a0)               ; the caller's d0, a0 and a1
        move.l  4(a7),32(a0)
        move.l  8(a7),36(a0)
        move.l  a1,TR_A7(a0)
        move.l  deridu__rs_top,TR_HEIGHT(a0)
        move.l  rt_fr_addr,TR_CELL(a0)
        clr.w   TR_FIRED(a0)
        clr.l   TR_SLOT(a0)
        bsr     rt_claim_return
        addq.w  #1,deridu__try_depth
        movem.l (a7)+,d0/a0-a1
        rts
et_full:
        moveq   #EX_TRY_DEPTH,d0
        jmp     deridu__raise

deridu__DisableTry:
        movem.l d0/a0-a1,-(a7)
        lea     16(a7),a1
        bsr     rt_drop_stale
        move.w  deridu__try_depth,d0
        beq.s   dt_done
        subq.w  #1,d0
        move.w  d0,deridu__try_depth
        mulu    #TRY_REC,d0
        lea     rt_trys,a0
        add.l   d0,a0
        bsr     rt_release_return
dt_done:
        movem.l (a7)+,d0/a0-a1
        rts

; ---------------------------------------------------------------------------
; EnterLibrary: the library's result cell on the system stack above the
; return address; registers it and puts the cell registered until now in
; its place.  LeaveLibrary: that cell above the return address; copies the
; long in the registered (the library's) cell into it, registers it again
; and removes it from the system stack.  Both change no register.
; ---------------------------------------------------------------------------
deridu__EnterLibrary:
        move.l  a0,-(a7)
        move.l  8(a7),a0                ; the library's cell
        move.l  rt_fr_addr,8(a7)        ; the caller's, for LeaveLibrary
        move.l  a0,rt_fr_addr
        move.l  (a7)+,a0
        rts

deridu__LeaveLibrary:
        movem.l a0-a1,-(a7)
        move.l  rt_fr_addr,a0           ; the library's cell
        move.l  12(a7),a1               ; the caller's
        move.l  (a0),(a1)               ; the result handed back
        move.l  a1,rt_fr_addr
        move.l  8(a7),12(a7)            ; the return address over the cell
        movem.l (a7)+,a0-a1
        addq.l  #4,a7
        rts

; ---------------------------------------------------------------------------
; Function-result stack
; ---------------------------------------------------------------------------

; MoveArea: a0 address of the result string; leaves its copy's address in
; __pascal_function_result.
deridu__MoveArea:
        movem.l d0-d2/a0-a2,-(a7)
        lea     28(a7),a2               ; the function's stack at the call
        move.l  a2,d2
        move.l  a0,a1                   ; length, at most MAXSTR-1
        move.w  #MAXSTR-2,d0
ma_len:
        tst.b   (a1)+
        dbeq    d0,ma_len
        bne.s   ma_long
        subq.l  #1,a1
ma_long:
        move.l  a1,d1
        sub.l   a0,d1                   ; d1 = characters
        move.l  d1,d0
        add.l   #2+8,d0                 ; terminator, padding, header
        and.l   #$fffffffe,d0           ; d0 = size of the entry
        move.l  deridu__rs_top,a1
        move.l  a1,a2
        add.l   d0,a2
        cmp.l   #rt_rs_end,a2
        bhi.s   ma_full
        move.l  rt_fr_addr,a2
        move.l  a1,(a2)                 ; the copy is the function's result
        bra.s   ma_copy_test
ma_copy:
        move.b  (a0)+,(a1)+
ma_copy_test:
        dbra    d1,ma_copy
        clr.b   (a1)+                   ; terminator and padding
        clr.b   (a1)
        move.l  deridu__rs_top,a1
        add.l   d0,a1
        move.l  d2,HDR_SITE(a1)
        move.w  d0,HDR_TOTAL(a1)
        move.b  #KIND_RESULT,HDR_KIND(a1)
        clr.b   HDR_FLAGS(a1)
        move.l  a1,deridu__rs_top
        movem.l (a7)+,d0-d2/a0-a2
        rts
ma_full:
        moveq   #EX_RSTACK,d0
        move.l  d2,a1
        jmp     deridu__raise

; MergeFuncLvl: releases the entries made below the caller's stack pointer.
deridu__MergeFuncLvl:
        movem.l d0/a0,-(a7)
        lea     12(a7),a0
        move.l  a0,d0
        move.l  deridu__rs_top,a0
mf_loop:
        cmp.l   #deridu__rs_base,a0
        bls.s   mf_done
        btst    #FLAG_DEAD,HDR_FLAGS(a0)
        bne.s   mf_pop
        cmp.l   HDR_SITE(a0),d0
        bls.s   mf_done
mf_pop:
        sub.w   HDR_TOTAL(a0),a0
        bra.s   mf_loop
mf_done:
        move.l  a0,deridu__rs_top
        movem.l (a7)+,d0/a0
        rts

; MergeLast: releases the top function result.
deridu__MergeLast:
        move.l  a0,-(a7)
        bsr.s   rt_trim
        move.l  deridu__rs_top,a0
        cmp.l   #deridu__rs_base,a0
        bls.s   ml_done
        cmp.b   #KIND_RESULT,HDR_KIND(a0)
        bne.s   ml_done
        sub.w   HDR_TOTAL(a0),a0
        move.l  a0,deridu__rs_top
        bsr.s   rt_trim
ml_done:
        move.l  (a7)+,a0
        rts

; rt_trim: drops dead entries from the top.  Changes no register.
rt_trim:
        move.l  a0,-(a7)
        move.l  deridu__rs_top,a0
tr_loop:
        cmp.l   #deridu__rs_base,a0
        bls.s   tr_done
        btst    #FLAG_DEAD,HDR_FLAGS(a0)
        beq.s   tr_done
        sub.w   HDR_TOTAL(a0),a0
        bra.s   tr_loop
tr_done:
        move.l  a0,deridu__rs_top
        move.l  (a7)+,a0
        rts

; rt_next_result: a2 = search position (an entry's top); finds the next
; live, unused function result at or below it and marks it used.
; Results: a0 = its data (Z clear), a2 = the position below it; with none
; left: Z set, a0 = the address of __pascal_function_result.
rt_next_result:
        cmp.l   #deridu__rs_base,a2
        bls.s   nr_none
        move.l  a2,a0
        sub.w   HDR_TOTAL(a2),a2
        cmp.b   #KIND_RESULT,HDR_KIND(a0)
        bne.s   rt_next_result
        move.b  HDR_FLAGS(a0),d7
        and.b   #(1<<FLAG_DEAD)+(1<<FLAG_USED),d7
        bne.s   rt_next_result
        bset    #FLAG_USED,HDR_FLAGS(a0)
        move.l  a2,a0                   ; the data starts where the entry does
        moveq   #1,d7
        rts
nr_none:
        move.l  rt_fr_addr,a0
        moveq   #0,d7
        rts

; rt_take_side: d7.b = kind of the comparison operand wanted; finds the
; topmost live one and marks it dead.  Results: a0 = its data, or an empty
; string when there is none.
rt_take_side:
        move.l  a2,-(a7)
        move.l  deridu__rs_top,a2
ts_loop:
        cmp.l   #deridu__rs_base,a2
        bls.s   ts_none
        move.l  a2,a0
        sub.w   HDR_TOTAL(a2),a2
        cmp.b   HDR_KIND(a0),d7
        bne.s   ts_loop
        btst    #FLAG_DEAD,HDR_FLAGS(a0)
        bne.s   ts_loop
        bset    #FLAG_DEAD,HDR_FLAGS(a0)
        move.l  a2,a0
        move.l  (a7)+,a2
        rts
ts_none:
        lea     rt_empty,a0
        move.l  (a7)+,a2
        rts

; ---------------------------------------------------------------------------
; strcat
; ---------------------------------------------------------------------------
deridu__strcat:
        movem.l d0-d7/a0-a5,-(a7)       ; 56 bytes
        lea     6(a6),a0                ; count the pieces
        moveq   #0,d3
sc_count:
        move.l  (a0)+,d0
        cmp.l   #$fffffffe,d0
        bcc.s   sc_counted
        addq.w  #1,d3
        bra.s   sc_count
sc_counted:
        move.l  d0,d4                   ; end marker: $fffffffe = comparison
        moveq   #0,d5
        move.w  4(a6),d5                ; length word
        move.l  #$7fffffff,d6           ; characters allowed
        cmp.l   #$fffffffe,d4
        beq.s   sc_limit_done
        move.l  d5,d6
        subq.l  #1,d6
        bpl.s   sc_limit_done
        moveq   #0,d6
sc_limit_done:
        move.l  deridu__rs_top,a1       ; build in the free space
        move.l  a1,a3
        lea     rt_rs_end-8-2,a4        ; keep room for padding and header
        move.l  a1,a2                   ; search position for results
        lea     6(a6),a5
        move.w  d3,d2
        bra.s   sc_piece_test
sc_piece:
        move.l  (a5)+,a0
        cmp.l   rt_fr_addr,a0
        bne.s   sc_copy
        bsr     rt_next_result
sc_copy:
        tst.b   (a0)
        beq.s   sc_piece_test
        tst.l   d6
        beq.s   sc_piece_test
        cmp.l   a4,a1
        bcc     sc_full
        move.b  (a0)+,(a1)+
        subq.l  #1,d6
        bra.s   sc_copy
sc_piece_test:
        dbra    d2,sc_piece
        clr.b   (a1)                    ; a1 = end of the text
        clr.b   1(a1)
        move.l  a1,d7
        sub.l   a3,d7                   ; d7 = characters
        moveq   #10,d0                  ; argument bytes
        add.w   d3,d0
        add.w   d3,d0
        add.w   d3,d0
        add.w   d3,d0
        cmp.l   #$fffffffe,d4
        beq.s   sc_side
        move.l  (a6),d1                 ; destination
        add.l   d0,a6                   ; the arguments are consumed
        cmp.l   #$fffffffe,d1
        beq.s   sc_push
        tst.l   d5
        beq.s   sc_done
        move.l  d1,a0
sc_store:
        move.b  (a3)+,(a0)+
        bne.s   sc_store
        bra.s   sc_done
sc_push:
        sub.l   d5,a6
        move.l  a6,a0
        move.w  d5,d1
        bra.s   sc_push_test
sc_push_loop:
        move.b  (a3),(a0)+
        beq.s   sc_push_test
        addq.l  #1,a3
sc_push_test:
        dbra    d1,sc_push_loop
        bra.s   sc_done
sc_side:
        add.l   d0,a6
        addq.l  #2,d7                   ; terminator, padding, header
        addq.l  #8,d7
        and.l   #$fffffffe,d7
        move.l  a3,a1
        add.l   d7,a1
        lea     60(a7),a0
        move.l  a0,HDR_SITE(a1)
        move.w  d7,HDR_TOTAL(a1)
        move.w  d5,d0
        lsr.w   #8,d0
        add.b   #KIND_SIDE0,d0
        move.b  d0,HDR_KIND(a1)
        clr.b   HDR_FLAGS(a1)
        move.l  a1,deridu__rs_top
sc_done:
        movem.l (a7)+,d0-d7/a0-a5
        rts
sc_full:
        moveq   #EX_RSTACK,d0
        lea     60(a7),a1
        jmp     deridu__raise

; ---------------------------------------------------------------------------
; strcmp
; ---------------------------------------------------------------------------
deridu__strcmp:
        movem.l d7/a0-a2,-(a7)
        move.l  deridu__rs_top,a2
        move.l  (a6),a0                 ; right operand
        bsr.s   rt_operand
        move.l  a0,a1
        move.l  4(a6),a0                ; left operand
        bsr.s   rt_operand
        addq.l  #8,a6
cm_loop:
        move.b  (a0)+,d0
        cmp.b   (a1)+,d0
        bne.s   cm_differ
        tst.b   d0
        bne.s   cm_loop
        moveq   #0,d0
        bra.s   cm_done
cm_differ:
        bcs.s   cm_below
        moveq   #1,d0
        bra.s   cm_done
cm_below:
        moveq   #-1,d0
cm_done:
        bsr     rt_trim
        movem.l (a7)+,d7/a0-a2
        rts

; rt_operand: a0 = an operand of strcmp, a2 = search position for
; results.  Result: a0 = the string.  Changes d7, a2.
rt_operand:
        cmp.l   #$fffffffe,a0
        bcs.s   op_address
        move.l  a0,d7
        not.l   d7                      ; $ffffffff -> 0, $fffffffe -> 1
        add.b   #KIND_SIDE0,d7
        bra     rt_take_side
op_address:
        cmp.l   rt_fr_addr,a0
        bne.s   op_done
        bra     rt_next_result
op_done:
        rts

; ---------------------------------------------------------------------------
; String functions: strlen, strpos, strcopy, strchar, strresult
; ---------------------------------------------------------------------------
; Operands are addresses as for strcat: the address of
; __pascal_function_result stands for the next unused function result
; (strpos: its string first, then its pattern), which is marked used.
; The results that strcopy, strchar and strresult make are entries of kind 1
; whose site lies just below the caller's stack pointer, as if a function
; called by the caller had made them: MergeFuncLvl of the caller's
; statement releases them.

; strlen: (a6) operand; pops it.  The word of its length at the start of the
; result cell.
deridu__strlen:
        movem.l d0/d7/a0/a2,-(a7)
        move.l  deridu__rs_top,a2
        move.l  (a6)+,a0
        bsr     op_address
        moveq   #-1,d0
sl_count:
        addq.l  #1,d0
        tst.b   (a0)+
        bne.s   sl_count
        move.l  rt_fr_addr,a0
        move.w  d0,(a0)
        movem.l (a7)+,d0/d7/a0/a2
        rts

; strpos: (a6) the string, 4(a6) the pattern; pops both.  The word of the
; position (from 1) of the pattern's first occurrence in the string at the
; start of the result cell; 0 when it does not occur or is empty.
deridu__strpos:
        movem.l d0-d1/d7/a0-a3,-(a7)
        move.l  deridu__rs_top,a2
        move.l  (a6)+,a0
        bsr     op_address
        move.l  a0,a3                   ; a3 = the place tried in the string
        move.l  (a6)+,a0
        bsr     op_address              ; a0 = the pattern
        moveq   #0,d0
        moveq   #0,d1
        tst.b   (a0)
        beq.s   ps_done
ps_try:
        tst.b   (a3)
        beq.s   ps_done
        addq.l  #1,d1
        move.l  a3,a1
        move.l  a0,a2
ps_compare:
        tst.b   (a2)
        beq.s   ps_found
        cmpm.b  (a2)+,(a1)+
        beq.s   ps_compare
        addq.l  #1,a3
        bra.s   ps_try
ps_found:
        move.l  d1,d0
ps_done:
        move.l  rt_fr_addr,a1
        move.w  d0,(a1)
        movem.l (a7)+,d0-d1/d7/a0-a3
        rts

; strcopy: (a6) count, 4(a6) index (longs), 8(a6) the operand; pops them.
; A new result: the characters from the index (from 1) on, at most count of
; them.  An index past the end gives '', a count past the end stops there,
; a count of 0 or less gives ''; an index below 1 counts from 1 and takes
; 1 - index characters off the count.
deridu__strcopy:
        movem.l d0-d3/d7/a0-a2,-(a7)    ; 32 bytes
        lea     36(a7),a1
        move.l  a1,d3                   ; the caller's stack pointer
        move.l  (a6)+,d1
        move.l  (a6)+,d0
        move.l  (a6)+,a0
        move.l  deridu__rs_top,a2
        bsr     op_address
        subq.l  #1,d0                   ; characters to skip
        bpl.s   cp_skip
        add.l   d0,d1
        moveq   #0,d0
cp_skip:
        tst.l   d0
        beq.s   cp_counted
        tst.b   (a0)
        beq.s   cp_counted
        addq.l  #1,a0
        subq.l  #1,d0
        bra.s   cp_skip
cp_counted:
        tst.l   d1
        bpl.s   cp_limit
        moveq   #0,d1
cp_limit:
        cmp.l   #MAXSTR-1,d1
        bls.s   cp_length
        move.l  #MAXSTR-1,d1
cp_length:
        move.l  a0,a1
        moveq   #0,d2
cp_length_loop:
        cmp.l   d1,d2
        beq.s   cp_make
        tst.b   (a1)+
        beq.s   cp_make
        addq.l  #1,d2
        bra.s   cp_length_loop
cp_make:
        move.l  d2,d1
        move.l  d3,d2
        subq.l  #4,d2
        bsr     rt_new_result
        movem.l (a7)+,d0-d3/d7/a0-a2
        rts

; strchar: (a6) a word whose low byte is a character; pops it.  A new
; result: that character as a string ('' for the character 0).
deridu__strchar:
        movem.l d0-d3/a0-a2,-(a7)       ; 28 bytes
        lea     32(a7),a1
        move.l  a1,d3
        move.l  d3,d2
        subq.l  #4,d2
        lea     1(a6),a0
        moveq   #0,d1
        tst.b   (a0)
        beq.s   ch_make
        moveq   #1,d1
ch_make:
        bsr     rt_new_result
        addq.l  #2,a6
        movem.l (a7)+,d0-d3/a0-a2
        rts

; strresult: (a6) the address of a string; pops it.  A new result: a copy of
; the string (at most MAXSTR-1 characters).
deridu__strresult:
        movem.l d0-d3/a0-a2,-(a7)       ; 28 bytes
        lea     32(a7),a1
        move.l  a1,d3
        move.l  d3,d2
        subq.l  #4,d2
        move.l  (a6)+,a0
        move.l  a0,a1
        moveq   #0,d1
sr_length:
        tst.b   (a1)+
        beq.s   sr_make
        addq.l  #1,d1
        cmp.l   #MAXSTR-1,d1
        bne.s   sr_length
sr_make:
        bsr     rt_new_result
        movem.l (a7)+,d0-d3/a0-a2
        rts

; rt_new_result: a0 = characters, d1.l = their count (below MAXSTR),
; d2.l = the entry's site, d3.l = the stack pointer an exception reports.
; Makes a function-result entry of them and points the result cell at its
; data; a full stack is exception 3.  Changes d0, d1, a0, a1, a2.
rt_new_result:
        move.l  d1,d0
        add.l   #2+8,d0                 ; terminator, padding, header
        and.l   #$fffffffe,d0
        move.l  deridu__rs_top,a1
        move.l  a1,a2
        add.l   d0,a2
        cmp.l   #rt_rs_end,a2
        bhi.s   nw_full
        move.l  rt_fr_addr,a2
        move.l  a1,(a2)
        bra.s   nw_copy_test
nw_copy:
        move.b  (a0)+,(a1)+
nw_copy_test:
        dbra    d1,nw_copy
        clr.b   (a1)+
        clr.b   (a1)
        move.l  deridu__rs_top,a1
        add.l   d0,a1
        move.l  d2,HDR_SITE(a1)
        move.w  d0,HDR_TOTAL(a1)
        move.b  #KIND_RESULT,HDR_KIND(a1)
        clr.b   HDR_FLAGS(a1)
        move.l  a1,deridu__rs_top
        rts
nw_full:
        moveq   #EX_RSTACK,d0
        move.l  d3,a1
        jmp     deridu__raise

; ---------------------------------------------------------------------------
; Integer arithmetic on longs
; ---------------------------------------------------------------------------
deridu__pascal_mod:
        movem.l d0-d1/a0-a1,-(a7)
        move.l  (a6),d0
        move.l  4(a6),d1
        beq.s   ar_zero
        bsr     rt_sdivmod
        move.l  d1,d0
        bra.s   ar_store

deridu__pascal_div:
        movem.l d0-d1/a0-a1,-(a7)
        move.l  (a6),d0
        move.l  4(a6),d1
        beq.s   ar_zero
        bsr     rt_sdivmod
        bra.s   ar_store

deridu__pascal_divu:
        movem.l d0-d1/a0-a1,-(a7)
        move.l  (a6),d0
        move.l  4(a6),d1
        beq.s   ar_zero
        bsr     rt_udivmod
        bra.s   ar_store

deridu__pascal_modu:
        movem.l d0-d1/a0-a1,-(a7)
        move.l  (a6),d0
        move.l  4(a6),d1
        beq.s   ar_zero
        bsr     rt_udivmod
        move.l  d1,d0
        bra.s   ar_store

deridu__pascal_mul:
deridu__pascal_mulu:
        movem.l d0-d1/a0-a1,-(a7)
        move.l  (a6),d0
        move.l  4(a6),d1
        bsr.s   rt_mul32
ar_store:
        move.l  rt_fr_addr,a0
        move.l  d0,(a0)
        addq.l  #8,a6
        movem.l (a7)+,d0-d1/a0-a1
        rts
ar_zero:
        moveq   #EX_DIVZERO,d0
        lea     20(a7),a1
        jmp     deridu__raise

; rt_mul32: d0 := low 32 bits of d0 * d1.  Changes no other register.
rt_mul32:
        movem.l d2-d3,-(a7)
        move.l  d0,d2
        swap    d2
        mulu    d1,d2                   ; high(d0) * low(d1)
        move.l  d1,d3
        swap    d3
        mulu    d0,d3                   ; low(d0) * high(d1)
        add.w   d3,d2
        swap    d2
        clr.w   d2
        mulu    d1,d0                   ; low(d0) * low(d1)
        add.l   d2,d0
        movem.l (a7)+,d2-d3
        rts

; rt_udivmod: d0 / d1 unsigned, d1 not 0.  Results d0 quotient,
; d1 remainder.
rt_udivmod:
        movem.l d2-d3,-(a7)
        moveq   #0,d2                   ; remainder
        moveq   #31,d3
ud_loop:
        add.l   d0,d0
        addx.l  d2,d2
        bcs.s   ud_sub                  ; remainder passed 32 bits: above d1
        cmp.l   d1,d2
        bcs.s   ud_next
ud_sub:
        sub.l   d1,d2
        addq.l  #1,d0
ud_next:
        dbra    d3,ud_loop
        move.l  d2,d1
        movem.l (a7)+,d2-d3
        rts

; rt_sdivmod: d0 / d1 signed, truncating, d1 not 0.  Results d0 quotient,
; d1 remainder with the sign of the dividend.
rt_sdivmod:
        movem.l d2-d3,-(a7)
        move.l  d0,d2                   ; sign of the dividend
        move.l  d0,d3
        eor.l   d1,d3                   ; sign of the quotient
        tst.l   d0
        bpl.s   sd_pos0
        neg.l   d0
sd_pos0:
        tst.l   d1
        bpl.s   sd_pos1
        neg.l   d1
sd_pos1:
        bsr.s   rt_udivmod
        tst.l   d3
        bpl.s   sd_q
        neg.l   d0
sd_q:
        tst.l   d2
        bpl.s   sd_r
        neg.l   d1
sd_r:
        movem.l (a7)+,d2-d3
        rts

; ---------------------------------------------------------------------------
; Data
; ---------------------------------------------------------------------------
        section .data
deridu__exit_code       dc.l    -1      ; -1 until handle_exceptions ran
rt_empty                dc.w    0

        section .bss
rt_pstack               ds.b    PSTACK_MAX+GUARD_BYTES
rt_pstack_top           ds.l    1
deridu__rs_base         ds.b    RSTACK_SIZE
rt_rs_end               ds.b    RSTACK_SLACK
rt_trys                 ds.b    TRY_MAX*TRY_REC
deridu__rs_top          ds.l    1
deridu__last_exception  ds.l    1
rt_pending              ds.l    1
rt_fr_addr              ds.l    1
rt_end_label            ds.l    1
rt_prog_a6              ds.l    1
rt_guard                ds.l    1
deridu__try_depth       ds.w    1
        END
