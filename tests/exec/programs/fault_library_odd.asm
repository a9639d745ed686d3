; A library's word access to an odd address is found from the place of
; its name string, _library (it has no _comment).
; exec: link-only
; exec: fails odd-access

  xdef _library
fault_library_odd@0000 equ _count
  xdef fault_library_odd@0000

_count:
  addq.w #1,counter
  rts

_library dc.b "fault_library_odd",0
flag dc.b 1
counter ds.b 2
__pascal_function_result dc.l 0

 END
