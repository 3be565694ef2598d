C	comment in column 1 with PROGRAM (paren) \
c     lower-case comment with DO
*     star comment with IF
!     bang comment with END
      PROGRAM MAIN
      INTEGER I
      CALL SUB('IT''S A CALL') ! trailing comment with STOP
   10 CONTINUE
      C = 1
CALLED IN COLUMN 1: A COMMENT
      END
