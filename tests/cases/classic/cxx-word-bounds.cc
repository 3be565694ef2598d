classes voidp this_ _new newer try1 2try asm_ Void CLASS
