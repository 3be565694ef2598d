insert into t values ('it''s a SELECT', 'two
lines with FROM', '', 'a -- b /* c */');
select "Select", "a""b" from "from";
select 'backslash \' as x from t;
select `where` from t;
Select FROM wHeRe selected fromage _from from_ x1select;
update t set n = 'tab	(paren)';
