-- Sequences that number the rows of the demo tables. LAST_NUMBER is the next number
-- the database would hand out from disk: past every id in use, rounded up to the cache.

INSERT INTO ALL_SEQUENCES (SEQUENCE_OWNER, SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, ORDER_FLAG, CACHE_SIZE, LAST_NUMBER)
SELECT column1, column2, 1, 1.0E27, 1, 'N', 'N', column3, column4
FROM (VALUES
    ('AP',      'AP_INVOICES_S',             20, 4040),
    ('AP',      'AP_CHECKS_S',               20, 8020),
    ('AP',      'AP_INVOICE_PAYMENTS_S',     20, 9020),
    ('PO',      'PO_VENDORS_S',              20, 1040),
    ('PO',      'PO_VENDOR_SITES_S',         20, 2040),
    ('PO',      'PO_HEADERS_S',              20, 3020),
    ('PO',      'PO_LINES_S',                20, 5040),
    ('PO',      'PO_LINE_LOCATIONS_S',       20, 6040),
    ('PO',      'PO_DISTRIBUTIONS_S',        20, 7040),
    ('GL',      'GL_CODE_COMBINATIONS_S',    10, 2010),
    ('GL',      'GL_SETS_OF_BOOKS_S',        0,  4),
    ('HR',      'HR_ORGANIZATION_UNITS_S',   20, 1120),
    ('HR',      'PER_PEOPLE_S',              20, 40),
    ('APPLSYS', 'FND_CONCURRENT_REQUESTS_S', 20, 1852140),
    ('APPLSYS', 'FND_USER_S',                20, 1020),
    ('APPLSYS', 'FND_LOGINS_S',              20, 48520),
    ('APPS',    'XX_INVOICE_APPROVALS_S',    20, 20),
    ('APPS',    'XX_INTERFACE_ERRORS_S',     20, 520));

INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, TIMESTAMP, STATUS, TEMPORARY, GENERATED, SECONDARY)
SELECT S.SEQUENCE_OWNER, S.SEQUENCE_NAME, 29000 + ROW_NUMBER() OVER (ORDER BY S.SEQUENCE_OWNER, S.SEQUENCE_NAME), 'SEQUENCE',
       U.CREATED, U.CREATED, replace(U.CREATED, ' ', ':'), 'VALID', 'N', 'N', 'N'
FROM ALL_SEQUENCES S JOIN DBA_USERS U ON U.USERNAME = S.SEQUENCE_OWNER;
