select s || ' ' || x, x / 4, d - 1, ifnull(s, 'ø') from t where x <> 2.5
