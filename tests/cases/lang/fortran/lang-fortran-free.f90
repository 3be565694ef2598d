! comment with program and 'quote
program main
  implicit none
  integer :: i ! trailing comment with do
  character(len=*), parameter :: s = 'it''s a do loop'
  character(len=*), parameter :: t = "say ""if"" then ! not a comment"
  PRINT *, s; Print *, t
  do i = 1, 3
  end do
  if (i > 0) then
  endif
#ifdef DEBUG
  print *, 'tab	(paren)'
#endif
  x = 'open at line end with call
  call ifx(x_if)
end program main
