-- Lookup codes: the short codes that tables store and the meanings shown for them.

CREATE TABLE FND_LOOKUP_TYPES (
    LOOKUP_TYPE          VARCHAR2(30)  NOT NULL,
    SECURITY_GROUP_ID    NUMBER(15)    NOT NULL,
    VIEW_APPLICATION_ID  NUMBER(15)    NOT NULL,
    APPLICATION_ID       NUMBER(15)    NOT NULL,
    CUSTOMIZATION_LEVEL  VARCHAR2(1),
    MEANING              VARCHAR2(80)  NOT NULL,
    DESCRIPTION          VARCHAR2(240),
    LAST_UPDATE_DATE     DATE          NOT NULL,
    LAST_UPDATED_BY      NUMBER(15)    NOT NULL,
    CREATION_DATE        DATE          NOT NULL,
    CREATED_BY           NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN    NUMBER(15),
    CONSTRAINT FND_LOOKUP_TYPES_PK PRIMARY KEY (LOOKUP_TYPE, SECURITY_GROUP_ID, VIEW_APPLICATION_ID),
    CONSTRAINT FND_LOOKUP_TYPES_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION
);

CREATE TABLE FND_LOOKUP_VALUES (
    LOOKUP_TYPE          VARCHAR2(30)  NOT NULL,
    LANGUAGE             VARCHAR2(30)  NOT NULL,
    LOOKUP_CODE          VARCHAR2(30)  NOT NULL,
    MEANING              VARCHAR2(80)  NOT NULL,
    DESCRIPTION          VARCHAR2(240),
    ENABLED_FLAG         VARCHAR2(1)   NOT NULL,
    START_DATE_ACTIVE    DATE,
    END_DATE_ACTIVE      DATE,
    SOURCE_LANG          VARCHAR2(30)  NOT NULL,
    SECURITY_GROUP_ID    NUMBER(15)    NOT NULL,
    VIEW_APPLICATION_ID  NUMBER(15)    NOT NULL,
    TAG                  VARCHAR2(30),
    LAST_UPDATE_DATE     DATE          NOT NULL,
    LAST_UPDATED_BY      NUMBER(15)    NOT NULL,
    CREATION_DATE        DATE          NOT NULL,
    CREATED_BY           NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN    NUMBER(15),
    CONSTRAINT FND_LOOKUP_VALUES_PK PRIMARY KEY (LOOKUP_TYPE, VIEW_APPLICATION_ID, LOOKUP_CODE, SECURITY_GROUP_ID, LANGUAGE),
    CONSTRAINT FND_LOOKUP_VALUES_FK1 FOREIGN KEY (LOOKUP_TYPE, SECURITY_GROUP_ID, VIEW_APPLICATION_ID) REFERENCES FND_LOOKUP_TYPES
);

CREATE VIEW FND_LOOKUPS AS
SELECT LV.LOOKUP_TYPE, LV.LOOKUP_CODE, LV.MEANING, LV.DESCRIPTION, LV.ENABLED_FLAG,
       LV.START_DATE_ACTIVE, LV.END_DATE_ACTIVE
FROM FND_LOOKUP_VALUES LV
WHERE LV.LANGUAGE = 'US'
AND LV.VIEW_APPLICATION_ID = 0
AND LV.SECURITY_GROUP_ID = 0;

INSERT INTO FND_LOOKUP_TYPES (LOOKUP_TYPE, SECURITY_GROUP_ID, VIEW_APPLICATION_ID, APPLICATION_ID, CUSTOMIZATION_LEVEL, MEANING, DESCRIPTION,
                              LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, 0, 0, column2, 'S', column3, column4, '2001-03-05 11:20:00', 1, '2001-03-05 11:20:00', 1, 0
FROM (VALUES
    ('CP_EXECUTION_METHOD_CODE', 0,   'Execution Method',         'How the concurrent manager runs an executable'),
    ('CP_ARGUMENT_METHOD_CODE',  0,   'Argument Method',          'How a concurrent program receives its arguments'),
    ('CP_PHASE_CODE',            0,   'Request Phase',            'Phase of a concurrent request'),
    ('CP_STATUS_CODE',           0,   'Request Status',           'Status of a concurrent request'),
    ('YES_NO',                   0,   'Yes or No',                NULL),
    ('INVOICE TYPE',             200, 'Invoice Type',             'Kinds of supplier invoices'),
    ('PAYMENT METHOD',           200, 'Payment Method',           'How a supplier is paid'),
    ('ORGANIZATION TYPE',        201, 'Tax Organization Type',    'Legal form of a supplier for income tax reporting'),
    ('VENDOR TYPE',              201, 'Supplier Type',            'Kinds of suppliers'),
    ('AUTHORIZATION STATUS',     201, 'Document Approval Status', NULL));

INSERT INTO FND_LOOKUP_VALUES (LOOKUP_TYPE, LANGUAGE, LOOKUP_CODE, MEANING, DESCRIPTION, ENABLED_FLAG, START_DATE_ACTIVE, END_DATE_ACTIVE,
                               SOURCE_LANG, SECURITY_GROUP_ID, VIEW_APPLICATION_ID, TAG,
                               LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, 'US', column2, column3, column4, 'Y', NULL, NULL, 'US', 0, 0, NULL, '2001-03-05 11:20:00', 1, '2001-03-05 11:20:00', 1, 0
FROM (VALUES
    ('CP_EXECUTION_METHOD_CODE', 'A', 'Spawned',             'A program that the manager starts as a process of its own'),
    ('CP_EXECUTION_METHOD_CODE', 'C', 'Binary',              'A compiled program called by the manager'),
    ('CP_EXECUTION_METHOD_CODE', 'F', 'FlexSql',             NULL),
    ('CP_EXECUTION_METHOD_CODE', 'H', 'Host',                'An operating system script'),
    ('CP_EXECUTION_METHOD_CODE', 'I', 'PL/SQL Stored Procedure', NULL),
    ('CP_EXECUTION_METHOD_CODE', 'L', 'SQL*Loader',          NULL),
    ('CP_EXECUTION_METHOD_CODE', 'O', 'Other',               NULL),
    ('CP_EXECUTION_METHOD_CODE', 'P', 'Oracle Reports',      NULL),
    ('CP_EXECUTION_METHOD_CODE', 'Q', 'SQL*Plus',            NULL),
    ('CP_EXECUTION_METHOD_CODE', 'R', 'SQL*Report',          NULL),
    ('CP_EXECUTION_METHOD_CODE', 'S', 'Immediate',           'A subroutine linked into the manager'),
    ('CP_EXECUTION_METHOD_CODE', 'T', 'Oracle Reports',      NULL),
    ('CP_EXECUTION_METHOD_CODE', 'U', 'User exit',           NULL),
    ('CP_EXECUTION_METHOD_CODE', 'V', 'Binary',              NULL),
    ('CP_EXECUTION_METHOD_CODE', 'W', 'FlexRpt',             NULL),
    ('CP_ARGUMENT_METHOD_CODE',  'D', 'Descriptive Flexfield', 'Arguments defined as a descriptive flexfield'),
    ('CP_ARGUMENT_METHOD_CODE',  'F', 'Fixed',               'Arguments fixed at registration'),
    ('CP_ARGUMENT_METHOD_CODE',  'N', 'None',                'No arguments'),
    ('CP_PHASE_CODE',            'C', 'Completed',           NULL),
    ('CP_PHASE_CODE',            'I', 'Inactive',            NULL),
    ('CP_PHASE_CODE',            'P', 'Pending',             NULL),
    ('CP_PHASE_CODE',            'R', 'Running',             NULL),
    ('CP_STATUS_CODE',           'C', 'Normal',              'Completed normally'),
    ('CP_STATUS_CODE',           'D', 'Cancelled',           NULL),
    ('CP_STATUS_CODE',           'E', 'Error',               NULL),
    ('CP_STATUS_CODE',           'F', 'Scheduled',           NULL),
    ('CP_STATUS_CODE',           'G', 'Warning',             NULL),
    ('CP_STATUS_CODE',           'H', 'On Hold',             NULL),
    ('CP_STATUS_CODE',           'I', 'Normal',              'Pending normally'),
    ('CP_STATUS_CODE',           'Q', 'Standby',             NULL),
    ('CP_STATUS_CODE',           'R', 'Normal',              'Running normally'),
    ('CP_STATUS_CODE',           'X', 'Terminated',          NULL),
    ('YES_NO',                   'N', 'No',                  NULL),
    ('YES_NO',                   'Y', 'Yes',                 NULL),
    ('INVOICE TYPE',             'STANDARD',   'Standard',   'A supplier invoice'),
    ('INVOICE TYPE',             'CREDIT',     'Credit Memo','A credit from a supplier'),
    ('INVOICE TYPE',             'DEBIT',      'Debit Memo', 'A debit raised against a supplier'),
    ('INVOICE TYPE',             'PREPAYMENT', 'Prepayment', 'An advance payment'),
    ('PAYMENT METHOD',           'CHECK',      'Check',      NULL),
    ('PAYMENT METHOD',           'EFT',        'Electronic', 'Electronic funds transfer'),
    ('PAYMENT METHOD',           'WIRE',       'Wire',       NULL),
    ('ORGANIZATION TYPE',        'CORPORATION', 'Corporation', NULL),
    ('ORGANIZATION TYPE',        'INDIVIDUAL',  'Individual',  NULL),
    ('ORGANIZATION TYPE',        'PARTNERSHIP', 'Partnership', NULL),
    ('ORGANIZATION TYPE',        'GOVERNMENT',  'Government Agency', NULL),
    ('ORGANIZATION TYPE',        'FOREIGN CORPORATION', 'Foreign Corporation', NULL),
    ('VENDOR TYPE',              'VENDOR',     'Supplier',   NULL),
    ('VENDOR TYPE',              'EMPLOYEE',   'Employee',   'An employee reimbursed through Payables'),
    ('VENDOR TYPE',              'CONTRACTOR', 'Contractor', NULL),
    ('VENDOR TYPE',              'TAX AUTHORITY', 'Tax Authority', NULL),
    ('AUTHORIZATION STATUS',     'APPROVED',   'Approved',   NULL),
    ('AUTHORIZATION STATUS',     'INCOMPLETE', 'Incomplete', NULL),
    ('AUTHORIZATION STATUS',     'IN PROCESS', 'In Process', NULL),
    ('AUTHORIZATION STATUS',     'REJECTED',   'Rejected',   NULL));
