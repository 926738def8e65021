-- Tables created after the last statistics run: the builder's statistics step leaves
-- the tables named in NOT_ANALYZED alone, so their dictionary rows keep NUM_ROWS,
-- BLOCKS and LAST_ANALYZED empty, as on a database where nobody has analyzed them.
-- FND_RESPONSIBILITY is also a catalogue table, so the join builder shows it with -1 rows.
CREATE TEMP TABLE NOT_ANALYZED (OWNER TEXT, TABLE_NAME TEXT);
INSERT INTO NOT_ANALYZED VALUES ('APPLSYS', 'FND_RESPONSIBILITY');
