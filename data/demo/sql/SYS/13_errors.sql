-- Compile errors of the INVALID code objects, as the last compile left them. LINE
-- and POSITION point into the object's ALL_SOURCE lines.

INSERT INTO ALL_ERRORS (OWNER, NAME, TYPE, SEQUENCE, LINE, POSITION, TEXT) VALUES
    ('APPS', 'XX_PO_UTIL', 'PACKAGE BODY', 1, 17, 28, 'PLS-00302: component ''BUYER_ID'' must be declared'),
    ('APPS', 'XX_PO_UTIL', 'PACKAGE BODY', 2, 17, 13, 'PL/SQL: Item ignored'),
    ('APPS', 'XX_PO_UTIL', 'PACKAGE BODY', 3, 28, 3,
     'PLS-00103: Encountered the symbol "END" when expecting one of the following:' || char(10) || char(10) ||
     '   . ( , % ; limit' || char(10) ||
     'The symbol ";" was substituted for "END" to continue.'),
    ('APPS', 'XX_VENDOR_RISK_SCORE', 'FUNCTION', 1, 6, 10, 'PL/SQL: ORA-00942: table or view does not exist'),
    ('APPS', 'XX_VENDOR_RISK_SCORE', 'FUNCTION', 2, 4, 3, 'PL/SQL: SQL Statement ignored');
