-- line comment with where and "quote
{- block comment with let
   {- nested with in -} still (paren) \ and	tab of -} main = do
  let x' = foldl' f z xs -- names with primes
  print "a {- not a comment -} string"
{-# LANGUAGE CPP #-}
case'x = 1
x --> y = x
