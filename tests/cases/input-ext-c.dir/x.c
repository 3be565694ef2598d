unsigned void
