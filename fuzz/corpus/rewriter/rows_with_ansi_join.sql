with big as (select x from t where x > 9007199254740992) select u.x, (select count(*) from big) from u left join big on u.n = big.x order by u.n desc
