# comment with function and "quote
f <- function(x, ...) {
  s <- "escaped \" quote with if"
  t <- 'it\'s a for'
  u <- "over
two lines with while"
  r <- r"(raw with \ and "quotes" and if)"
  d <- r"--(raw with )" inside and else)--"
  `my if` <- is.na(x) && !is.null(x)
  if (TRUE) NULL else NA_integer_
}
If Else x_if .if
