-- Payables: payments (checks, electronic payments and wires) and which invoice
-- installments each one paid. The amounts paid and the payment status of the
-- invoices and their schedules follow from these rows.

CREATE TABLE AP_CHECKS_ALL (
    CHECK_ID                    NUMBER(15)    NOT NULL,
    CHECK_NUMBER                NUMBER(15)    NOT NULL,
    CHECK_DATE                  DATE          NOT NULL,
    AMOUNT                      NUMBER        NOT NULL,
    BANK_ACCOUNT_ID             NUMBER(15)    NOT NULL,
    BANK_ACCOUNT_NAME           VARCHAR2(80)  NOT NULL,
    CURRENCY_CODE               VARCHAR2(15)  NOT NULL,
    PAYMENT_METHOD_LOOKUP_CODE  VARCHAR2(25)  NOT NULL,
    PAYMENT_TYPE_FLAG           VARCHAR2(25)  NOT NULL,
    STATUS_LOOKUP_CODE          VARCHAR2(25),
    VENDOR_ID                   NUMBER(15),
    VENDOR_NAME                 VARCHAR2(240),
    VENDOR_SITE_ID              NUMBER(15),
    VENDOR_SITE_CODE            VARCHAR2(15),
    ADDRESS_LINE1               VARCHAR2(240),
    CITY                        VARCHAR2(25),
    STATE                       VARCHAR2(25),
    ZIP                         VARCHAR2(20),
    COUNTRY                     VARCHAR2(25),
    CHECKRUN_NAME               VARCHAR2(30),
    CLEARED_DATE                DATE,
    CLEARED_AMOUNT              NUMBER,
    VOID_DATE                   DATE,
    ORG_ID                      NUMBER(15),
    LAST_UPDATE_DATE            DATE          NOT NULL,
    LAST_UPDATED_BY             NUMBER(15)    NOT NULL,
    CREATION_DATE               DATE,
    CREATED_BY                  NUMBER(15),
    LAST_UPDATE_LOGIN           NUMBER(15),
    CONSTRAINT AP_CHECKS_PK PRIMARY KEY (CHECK_ID),
    CONSTRAINT AP_CHECKS_C1 CHECK (STATUS_LOOKUP_CODE IN ('NEGOTIABLE', 'CLEARED', 'VOIDED', 'RECONCILED'))
);
CREATE UNIQUE INDEX AP_CHECKS_U2 ON AP_CHECKS_ALL (BANK_ACCOUNT_ID, CHECK_NUMBER);
CREATE INDEX AP_CHECKS_N1 ON AP_CHECKS_ALL (VENDOR_ID);
CREATE INDEX AP_CHECKS_N2 ON AP_CHECKS_ALL (CHECK_DATE);

CREATE TABLE AP_INVOICE_PAYMENTS_ALL (
    INVOICE_PAYMENT_ID             NUMBER(15)   NOT NULL,
    INVOICE_ID                     NUMBER(15)   NOT NULL,
    PAYMENT_NUM                    NUMBER(15)   NOT NULL,
    CHECK_ID                       NUMBER(15)   NOT NULL,
    AMOUNT                         NUMBER       NOT NULL,
    ACCOUNTING_DATE                DATE         NOT NULL,
    PERIOD_NAME                    VARCHAR2(15) NOT NULL,
    POSTED_FLAG                    VARCHAR2(1)  NOT NULL,
    SET_OF_BOOKS_ID                NUMBER(15)   NOT NULL,
    ACCTS_PAY_CODE_COMBINATION_ID  NUMBER(15),
    ASSET_CODE_COMBINATION_ID      NUMBER(15),
    ORG_ID                         NUMBER(15),
    LAST_UPDATE_DATE               DATE         NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)   NOT NULL,
    CREATION_DATE                  DATE,
    CREATED_BY                     NUMBER(15),
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT AP_INVOICE_PAYMENTS_PK PRIMARY KEY (INVOICE_PAYMENT_ID),
    CONSTRAINT AP_INVOICE_PAYMENTS_FK1 FOREIGN KEY (INVOICE_ID, PAYMENT_NUM) REFERENCES AP_PAYMENT_SCHEDULES_ALL,
    CONSTRAINT AP_INVOICE_PAYMENTS_FK2 FOREIGN KEY (CHECK_ID) REFERENCES AP_CHECKS_ALL
);
CREATE INDEX AP_INVOICE_PAYMENTS_N1 ON AP_INVOICE_PAYMENTS_ALL (INVOICE_ID);
CREATE INDEX AP_INVOICE_PAYMENTS_N2 ON AP_INVOICE_PAYMENTS_ALL (CHECK_ID);

-- The payments of the session's operating unit; Vision Operations stands for it.
CREATE VIEW AP_CHECKS AS
SELECT CHECK_ID, CHECK_NUMBER, CHECK_DATE, AMOUNT, BANK_ACCOUNT_ID, BANK_ACCOUNT_NAME, CURRENCY_CODE,
       PAYMENT_METHOD_LOOKUP_CODE, PAYMENT_TYPE_FLAG, STATUS_LOOKUP_CODE, VENDOR_ID, VENDOR_NAME, VENDOR_SITE_ID,
       VENDOR_SITE_CODE, ADDRESS_LINE1, CITY, STATE, ZIP, COUNTRY, CHECKRUN_NAME, CLEARED_DATE, CLEARED_AMOUNT,
       VOID_DATE, ORG_ID, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM AP_CHECKS_ALL
WHERE ORG_ID = 204;

-- (payment, number, date, supplier, name, site, site code, address, city, state, zip, country, method, status, payment batch, cleared, voided)
INSERT INTO AP_CHECKS_ALL (CHECK_ID, CHECK_NUMBER, CHECK_DATE, VENDOR_ID, VENDOR_NAME, VENDOR_SITE_ID, VENDOR_SITE_CODE,
                           ADDRESS_LINE1, CITY, STATE, ZIP, COUNTRY, PAYMENT_METHOD_LOOKUP_CODE, STATUS_LOOKUP_CODE, CHECKRUN_NAME,
                           CLEARED_DATE, VOID_DATE, AMOUNT, BANK_ACCOUNT_ID, BANK_ACCOUNT_NAME, CURRENCY_CODE, PAYMENT_TYPE_FLAG,
                           CLEARED_AMOUNT, ORG_ID, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, column9, column10, column11, column12, column13, column14,
       column15, column16, column17, 0,
       CASE column13 WHEN 'WIRE' THEN 10020 ELSE 10010 END,
       CASE column13 WHEN 'WIRE' THEN 'Euro Operating Account' ELSE 'Operating Account' END,
       CASE column13 WHEN 'WIRE' THEN 'EUR' ELSE 'USD' END,
       CASE WHEN column15 IS NULL THEN 'Q' ELSE 'A' END, NULL,
       CASE column13 WHEN 'WIRE' THEN 458 ELSE 204 END,
       COALESCE(column17, column16, column3), 1006, column3, 1006, 0
FROM (VALUES
    (8001, 10234, '2002-08-09 00:00:00', 1002, 'Allied Office Supply',      2003, 'REMIT',        'PO Box 9150',             'Chicago',      'IL', '60690', 'US', 'CHECK', 'CLEARED',    'AUG-09-2002', '2002-08-16 00:00:00', NULL),
    (8002, 10235, '2002-08-30 00:00:00', 1006, 'Delta Computer Services',   2007, 'AUSTIN',       '300 Congress Avenue',     'Austin',       'TX', '78701', 'US', 'CHECK', 'CLEARED',    'AUG-30-2002', '2002-09-06 00:00:00', NULL),
    (8003, 10236, '2002-09-27 00:00:00', 1004, 'Blue Ridge Consulting',     2005, 'RICHMOND',     '901 East Byrd Street',    'Richmond',     'VA', '23219', 'US', 'CHECK', 'CLEARED',    'SEP-27-2002', '2002-10-04 00:00:00', NULL),
    (8004, 10237, '2002-09-13 00:00:00', 1005, 'Capital Office Furniture',  2006, 'DALLAS',       '4400 Commerce Street',    'Dallas',       'TX', '75226', 'US', 'CHECK', 'CLEARED',    'SEP-13-2002', '2002-09-20 00:00:00', NULL),
    (8005, 10238, '2002-10-04 00:00:00', 1003, 'Bay Area Freight Lines',    2004, 'OAKLAND',      '2100 Embarcadero',        'Oakland',      'CA', '94606', 'US', 'CHECK', 'NEGOTIABLE', 'OCT-04-2002', NULL,                  NULL),
    (8006, 10239, '2002-10-11 00:00:00', 1012, 'Lakeside Printing',         2014, 'MINNEAPOLIS',  '222 South Ninth Street',  'Minneapolis',  'MN', '55402', 'US', 'CHECK', 'NEGOTIABLE', 'OCT-11-2002', NULL,                  NULL),
    (8007, 50012, '2002-10-18 00:00:00', 1016, 'Summit Software Licensing', 2018, 'BOSTON',       '100 Summer Street',       'Boston',       'MA', '02110', 'US', 'EFT',   'NEGOTIABLE', 'OCT-18-2002', NULL,                  NULL),
    (8008, 70003, '2002-10-25 00:00:00', 1011, 'Kovacs Engineering GmbH',   2013, 'STUTTGART',    'Heilbronner Strasse 150', 'Stuttgart',    NULL, '70191', 'DE', 'WIRE',  'NEGOTIABLE', NULL,          NULL,                  NULL),
    (8009, 10240, '2002-09-27 00:00:00', 1013, 'Metro Electric Utility',    2015, 'PHILADELPHIA', '2301 Market Street',      'Philadelphia', 'PA', '19103', 'US', 'CHECK', 'CLEARED',    'SEP-27-2002', '2002-10-03 00:00:00', NULL),
    (8010, 10241, '2002-10-01 00:00:00', 1019, 'Westgate Properties LLC',   2021, 'DENVER',       '1700 Lincoln Street',     'Denver',       'CO', '80203', 'US', 'CHECK', 'CLEARED',    NULL,          '2002-10-07 00:00:00', NULL),
    (8011, 10242, '2002-09-27 00:00:00', 1017, 'Smith, Jennifer',           2019, 'HOME',         '48 Elm Court',            'Palo Alto',    'CA', '94301', 'US', 'CHECK', 'CLEARED',    'SEP-27-2002', '2002-10-02 00:00:00', NULL),
    (8012, 10243, '2002-10-11 00:00:00', 1018, 'Patel, Raj',                2020, 'HOME',         '1930 Cedar Lane',         'Sunnyvale',    'CA', '94087', 'US', 'CHECK', 'NEGOTIABLE', 'OCT-11-2002', NULL,                  NULL),
    (8013, 10229, '2002-07-26 00:00:00', 1002, 'Allied Office Supply',      2003, 'REMIT',        'PO Box 9150',             'Chicago',      'IL', '60690', 'US', 'CHECK', 'VOIDED',     NULL,          NULL,                  '2002-07-30 00:00:00'));

-- (invoice payment, invoice, installment, payment, amount)
INSERT INTO AP_INVOICE_PAYMENTS_ALL (INVOICE_PAYMENT_ID, INVOICE_ID, PAYMENT_NUM, CHECK_ID, AMOUNT, ACCOUNTING_DATE, PERIOD_NAME, POSTED_FLAG,
                                     SET_OF_BOOKS_ID, ACCTS_PAY_CODE_COMBINATION_ID, ASSET_CODE_COMBINATION_ID, ORG_ID,
                                     LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT P.column1, P.column2, P.column3, P.column4, P.column5, C.CHECK_DATE,
       upper(substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * strftime('%m', C.CHECK_DATE) - 2, 3)) || '-' || substr(C.CHECK_DATE, 3, 2),
       CASE WHEN C.CHECK_DATE < '2002-10-01' THEN 'Y' ELSE 'N' END, I.SET_OF_BOOKS_ID, I.ACCTS_PAY_CODE_COMBINATION_ID,
       CASE C.ORG_ID WHEN 458 THEN 1020 ELSE 1000 END, C.ORG_ID, C.LAST_UPDATE_DATE, 1006, C.CREATION_DATE, 1006, 0
FROM (VALUES
    (9001, 4001, 1, 8001, 3612.56),
    (9002, 4021, 1, 8001, -224.00),
    (9003, 4002, 1, 8002, 30275.00),
    (9004, 4003, 1, 8003, 10560.00),
    (9005, 4005, 1, 8004, 7716.06),
    (9006, 4006, 1, 8005, 3465.00),
    (9007, 4008, 1, 8006, 2210.00),
    (9008, 4009, 1, 8007, 25080.00),
    (9009, 4011, 1, 8008, 19000.00),
    (9010, 4013, 1, 8009, 1834.22),
    (9011, 4015, 1, 8010, 18500.00),
    (9012, 4017, 1, 8011, 642.35),
    (9013, 4018, 1, 8012, 1095.40)) P
JOIN AP_CHECKS_ALL C ON C.CHECK_ID = P.column4
JOIN AP_INVOICES_ALL I ON I.INVOICE_ID = P.column2;

UPDATE AP_CHECKS_ALL
SET AMOUNT = (SELECT ROUND(COALESCE(SUM(P.AMOUNT), 0), 2) FROM AP_INVOICE_PAYMENTS_ALL P WHERE P.CHECK_ID = AP_CHECKS_ALL.CHECK_ID);
-- The voided check had paid the first office supplies invoice before it was reissued.
UPDATE AP_CHECKS_ALL SET AMOUNT = 3612.56 WHERE CHECK_ID = 8013;
UPDATE AP_CHECKS_ALL SET CLEARED_AMOUNT = AMOUNT WHERE STATUS_LOOKUP_CODE = 'CLEARED';

UPDATE AP_PAYMENT_SCHEDULES_ALL
SET AMOUNT_REMAINING = ROUND(GROSS_AMOUNT - (SELECT COALESCE(SUM(P.AMOUNT), 0) FROM AP_INVOICE_PAYMENTS_ALL P
                                       WHERE P.INVOICE_ID = AP_PAYMENT_SCHEDULES_ALL.INVOICE_ID
                                       AND P.PAYMENT_NUM = AP_PAYMENT_SCHEDULES_ALL.PAYMENT_NUM), 2)
WHERE INVOICE_ID <> 4020;
UPDATE AP_PAYMENT_SCHEDULES_ALL
SET PAYMENT_STATUS_FLAG = CASE WHEN AMOUNT_REMAINING = 0 THEN 'Y' WHEN AMOUNT_REMAINING = GROSS_AMOUNT THEN 'N' ELSE 'P' END;

UPDATE AP_INVOICES_ALL
SET AMOUNT_PAID = (SELECT ROUND(COALESCE(SUM(P.AMOUNT), 0), 2) FROM AP_INVOICE_PAYMENTS_ALL P WHERE P.INVOICE_ID = AP_INVOICES_ALL.INVOICE_ID);
UPDATE AP_INVOICES_ALL
SET PAYMENT_STATUS_FLAG = CASE WHEN CANCELLED_DATE IS NOT NULL OR AMOUNT_PAID = INVOICE_AMOUNT THEN 'Y'
                               WHEN AMOUNT_PAID = 0 THEN 'N' ELSE 'P' END;
