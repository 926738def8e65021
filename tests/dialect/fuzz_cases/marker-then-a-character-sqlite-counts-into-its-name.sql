select "S", count(*), sum(x), max(x) - min(x) from t where x in (select n from u where x <> :cŽ›e) group by "S" having count(*) > 0
