SELECT 1; -- a comment with SELECT and 'quote
/* block with FROM
   over lines */ select 2 from t;
/* outer /* nested WHERE */ still (paren) \ and	tab AND */ where x = 1;
-- "not an identifier" here
select/*tight*/count(*) from t--glued
