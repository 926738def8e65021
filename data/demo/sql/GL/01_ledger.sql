-- General Ledger: the account combinations of the Accounting Flexfield
-- (company-department-account-sub-account-product) and the sets of books.

CREATE TABLE GL_CODE_COMBINATIONS (
    CODE_COMBINATION_ID            NUMBER(15)   NOT NULL,
    LAST_UPDATE_DATE               DATE         NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)   NOT NULL,
    CHART_OF_ACCOUNTS_ID           NUMBER(15)   NOT NULL,
    DETAIL_POSTING_ALLOWED_FLAG    VARCHAR2(1)  NOT NULL,
    DETAIL_BUDGETING_ALLOWED_FLAG  VARCHAR2(1)  NOT NULL,
    ACCOUNT_TYPE                   VARCHAR2(1)  NOT NULL,
    ENABLED_FLAG                   VARCHAR2(1)  NOT NULL,
    SUMMARY_FLAG                   VARCHAR2(1)  NOT NULL,
    SEGMENT1                       VARCHAR2(25),
    SEGMENT2                       VARCHAR2(25),
    SEGMENT3                       VARCHAR2(25),
    SEGMENT4                       VARCHAR2(25),
    SEGMENT5                       VARCHAR2(25),
    SEGMENT6                       VARCHAR2(25),
    START_DATE_ACTIVE              DATE,
    END_DATE_ACTIVE                DATE,
    CONSTRAINT GL_CODE_COMBINATIONS_PK PRIMARY KEY (CODE_COMBINATION_ID),
    CONSTRAINT GL_CODE_COMBINATIONS_C1 CHECK (ACCOUNT_TYPE IN ('A', 'L', 'O', 'R', 'E'))
);
CREATE INDEX GL_CODE_COMBINATIONS_N1 ON GL_CODE_COMBINATIONS (SEGMENT1, SEGMENT2);
CREATE INDEX GL_CODE_COMBINATIONS_N3 ON GL_CODE_COMBINATIONS (SEGMENT3);

CREATE TABLE GL_SETS_OF_BOOKS (
    SET_OF_BOOKS_ID               NUMBER(15)    NOT NULL,
    NAME                          VARCHAR2(30)  NOT NULL,
    SHORT_NAME                    VARCHAR2(20)  NOT NULL,
    CHART_OF_ACCOUNTS_ID          NUMBER(15)    NOT NULL,
    CURRENCY_CODE                 VARCHAR2(15)  NOT NULL,
    PERIOD_SET_NAME               VARCHAR2(15)  NOT NULL,
    ACCOUNTED_PERIOD_TYPE         VARCHAR2(15)  NOT NULL,
    SUSPENSE_ALLOWED_FLAG         VARCHAR2(1)   NOT NULL,
    ALLOW_INTERCOMPANY_POST_FLAG  VARCHAR2(1)   NOT NULL,
    ENABLE_BUDGETARY_CONTROL_FLAG VARCHAR2(1)   NOT NULL,
    RET_EARN_CODE_COMBINATION_ID  NUMBER(15)    NOT NULL,
    LATEST_OPENED_PERIOD_NAME     VARCHAR2(15),
    DESCRIPTION                   VARCHAR2(240),
    LAST_UPDATE_DATE              DATE          NOT NULL,
    LAST_UPDATED_BY               NUMBER(15)    NOT NULL,
    CREATION_DATE                 DATE,
    CREATED_BY                    NUMBER(15),
    CONSTRAINT GL_SETS_OF_BOOKS_PK PRIMARY KEY (SET_OF_BOOKS_ID),
    CONSTRAINT GL_SETS_OF_BOOKS_UK1 UNIQUE (NAME),
    CONSTRAINT GL_SETS_OF_BOOKS_FK1 FOREIGN KEY (RET_EARN_CODE_COMBINATION_ID) REFERENCES GL_CODE_COMBINATIONS
);

INSERT INTO GL_CODE_COMBINATIONS (CODE_COMBINATION_ID, LAST_UPDATE_DATE, LAST_UPDATED_BY, CHART_OF_ACCOUNTS_ID, DETAIL_POSTING_ALLOWED_FLAG,
                                  DETAIL_BUDGETING_ALLOWED_FLAG, ACCOUNT_TYPE, ENABLED_FLAG, SUMMARY_FLAG,
                                  SEGMENT1, SEGMENT2, SEGMENT3, SEGMENT4, SEGMENT5, SEGMENT6, START_DATE_ACTIVE, END_DATE_ACTIVE)
SELECT column1, '2001-03-20 10:00:00', 1003, column2, 'Y', 'Y', column3, column4, 'N',
       column5, column6, column7, '0000', '000', CASE WHEN column2 = 101 THEN '0000' END, NULL, column8
FROM (VALUES
    (1000, 101, 'A', 'Y', '01', '000', '1110', NULL),   -- cash
    (1001, 101, 'A', 'Y', '01', '000', '1210', NULL),   -- accounts receivable
    (1002, 101, 'A', 'Y', '01', '000', '1410', NULL),   -- prepaid expenses
    (1003, 101, 'A', 'Y', '01', '000', '1510', NULL),   -- inventory
    (1004, 101, 'A', 'Y', '01', '000', '1610', NULL),   -- office equipment
    (1005, 101, 'L', 'Y', '01', '000', '2210', NULL),   -- accounts payable liability
    (1006, 101, 'L', 'Y', '01', '000', '2220', NULL),   -- accrued liabilities
    (1007, 101, 'L', 'Y', '01', '000', '2410', NULL),   -- use tax payable
    (1008, 101, 'O', 'Y', '01', '000', '3100', NULL),   -- retained earnings
    (1009, 101, 'E', 'Y', '01', '110', '7110', NULL),   -- office supplies, finance
    (1010, 101, 'E', 'Y', '01', '120', '7110', NULL),   -- office supplies, purchasing
    (1011, 101, 'E', 'Y', '01', '410', '7310', NULL),   -- travel, sales
    (1012, 101, 'E', 'Y', '01', '520', '7410', NULL),   -- consulting, IT
    (1013, 101, 'E', 'Y', '01', '520', '7420', NULL),   -- software licences, IT
    (1014, 101, 'E', 'Y', '01', '000', '7510', NULL),   -- freight
    (1015, 101, 'E', 'Y', '01', '000', '7610', NULL),   -- rent
    (1016, 101, 'E', 'Y', '01', '000', '7620', NULL),   -- utilities
    (1017, 101, 'E', 'Y', '01', '000', '7710', NULL),   -- cleaning
    (1018, 101, 'E', 'Y', '01', '130', '6100', NULL),   -- temporary staff, HR
    (1019, 101, 'A', 'Y', '01', '520', '1610', NULL),   -- computer equipment, IT
    (1020, 101, 'L', 'Y', '02', '000', '2210', NULL),   -- accounts payable liability, Europe
    (1021, 101, 'E', 'Y', '02', '310', '7410', NULL),   -- engineering services, Europe
    (1022, 101, 'E', 'N', '01', '410', '7320', '2002-06-30 00:00:00'), -- entertainment, closed
    (2001, 50214, 'A', 'Y', '01', NULL, '1000', NULL),  -- consolidation: assets
    (2002, 50214, 'L', 'Y', '01', NULL, '2000', NULL),  -- consolidation: liabilities
    (2003, 50214, 'O', 'Y', '01', NULL, '3000', NULL)); -- consolidation: equity

INSERT INTO GL_SETS_OF_BOOKS (SET_OF_BOOKS_ID, NAME, SHORT_NAME, CHART_OF_ACCOUNTS_ID, CURRENCY_CODE, PERIOD_SET_NAME, ACCOUNTED_PERIOD_TYPE,
                              SUSPENSE_ALLOWED_FLAG, ALLOW_INTERCOMPANY_POST_FLAG, ENABLE_BUDGETARY_CONTROL_FLAG, RET_EARN_CODE_COMBINATION_ID,
                              LATEST_OPENED_PERIOD_NAME, DESCRIPTION, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY)
SELECT column1, column2, column3, column4, column5, 'Accounting', 'Month', column6, 'Y', 'N', column7, 'NOV-02', column8,
       '2002-11-01 07:00:00', 1003, '2001-03-20 09:00:00', 1003
FROM (VALUES
    (1, 'Vision Operations (USA)', 'Vision Ops',   101,   'USD', 'Y', 1008, 'Primary books of the US operations'),
    (2, 'Vision Europe',           'Vision EU',    101,   'EUR', 'Y', 1008, 'Books of the European operating unit'),
    (3, 'Vision Consolidation',    'Vision Cons',  50214, 'USD', 'N', 2003, 'Consolidated reporting books'));
