-- Human Resources: organizations (the business group, its operating units and
-- departments) and people, date-tracked: a person has one row per period in which
-- their details held, the current row ending on 31-DEC-4712.

CREATE TABLE HR_ALL_ORGANIZATION_UNITS (
    ORGANIZATION_ID         NUMBER(15)    NOT NULL,
    BUSINESS_GROUP_ID       NUMBER(15)    NOT NULL,
    COST_ALLOCATION_KEYFLEX_ID NUMBER(9),
    LOCATION_ID             NUMBER(15),
    DATE_FROM               DATE          NOT NULL,
    NAME                    VARCHAR2(60)  NOT NULL,
    DATE_TO                 DATE,
    INTERNAL_EXTERNAL_FLAG  VARCHAR2(30),
    TYPE                    VARCHAR2(30),
    COMMENTS                LONG,
    ATTRIBUTE_CATEGORY      VARCHAR2(30),
    ATTRIBUTE1              VARCHAR2(150),
    LAST_UPDATE_DATE        DATE,
    LAST_UPDATED_BY         NUMBER(15),
    LAST_UPDATE_LOGIN       NUMBER(15),
    CREATED_BY              NUMBER(15),
    CREATION_DATE           DATE,
    CONSTRAINT HR_ORGANIZATION_UNITS_PK PRIMARY KEY (ORGANIZATION_ID),
    CONSTRAINT HR_ORGANIZATION_UNITS_FK1 FOREIGN KEY (BUSINESS_GROUP_ID) REFERENCES HR_ALL_ORGANIZATION_UNITS (ORGANIZATION_ID)
);
CREATE UNIQUE INDEX HR_ORGANIZATION_UNITS_UK2 ON HR_ALL_ORGANIZATION_UNITS (BUSINESS_GROUP_ID, NAME);

CREATE VIEW HR_ORGANIZATION_UNITS AS
SELECT ORGANIZATION_ID, BUSINESS_GROUP_ID, COST_ALLOCATION_KEYFLEX_ID, LOCATION_ID, DATE_FROM, NAME, DATE_TO,
       INTERNAL_EXTERNAL_FLAG, TYPE, COMMENTS, ATTRIBUTE_CATEGORY, ATTRIBUTE1,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, LAST_UPDATE_LOGIN, CREATED_BY, CREATION_DATE
FROM HR_ALL_ORGANIZATION_UNITS;

CREATE TABLE PER_ALL_PEOPLE_F (
    PERSON_ID               NUMBER(10)    NOT NULL,
    EFFECTIVE_START_DATE    DATE          NOT NULL,
    EFFECTIVE_END_DATE      DATE          NOT NULL,
    BUSINESS_GROUP_ID       NUMBER(15)    NOT NULL,
    PERSON_TYPE_ID          NUMBER(15)    NOT NULL,
    LAST_NAME               VARCHAR2(40)  NOT NULL,
    FIRST_NAME              VARCHAR2(20),
    MIDDLE_NAMES            VARCHAR2(60),
    FULL_NAME               VARCHAR2(240),
    EMPLOYEE_NUMBER         VARCHAR2(30),
    SEX                     VARCHAR2(30),
    TITLE                   VARCHAR2(30),
    EMAIL_ADDRESS           VARCHAR2(240),
    CURRENT_EMPLOYEE_FLAG   VARCHAR2(30),
    ORIGINAL_DATE_OF_HIRE   DATE,
    ATTRIBUTE_CATEGORY      VARCHAR2(30),
    ATTRIBUTE1              VARCHAR2(150),
    LAST_UPDATE_DATE        DATE,
    LAST_UPDATED_BY         NUMBER(15),
    LAST_UPDATE_LOGIN       NUMBER(15),
    CREATED_BY              NUMBER(15),
    CREATION_DATE           DATE,
    CONSTRAINT PER_PEOPLE_F_PK PRIMARY KEY (PERSON_ID, EFFECTIVE_START_DATE, EFFECTIVE_END_DATE),
    CONSTRAINT PER_PEOPLE_F_FK1 FOREIGN KEY (BUSINESS_GROUP_ID) REFERENCES HR_ALL_ORGANIZATION_UNITS (ORGANIZATION_ID)
);
CREATE INDEX PER_PEOPLE_F_N1 ON PER_ALL_PEOPLE_F (LAST_NAME, FIRST_NAME);
CREATE INDEX PER_PEOPLE_F_N2 ON PER_ALL_PEOPLE_F (EMPLOYEE_NUMBER);

CREATE VIEW PER_PEOPLE_F AS
SELECT PERSON_ID, EFFECTIVE_START_DATE, EFFECTIVE_END_DATE, BUSINESS_GROUP_ID, PERSON_TYPE_ID, LAST_NAME, FIRST_NAME,
       MIDDLE_NAMES, FULL_NAME, EMPLOYEE_NUMBER, SEX, TITLE, EMAIL_ADDRESS, CURRENT_EMPLOYEE_FLAG, ORIGINAL_DATE_OF_HIRE
FROM PER_ALL_PEOPLE_F
WHERE BUSINESS_GROUP_ID = 202;

INSERT INTO HR_ALL_ORGANIZATION_UNITS (ORGANIZATION_ID, BUSINESS_GROUP_ID, LOCATION_ID, DATE_FROM, NAME, DATE_TO, INTERNAL_EXTERNAL_FLAG, TYPE, COMMENTS,
                                       LAST_UPDATE_DATE, LAST_UPDATED_BY, LAST_UPDATE_LOGIN, CREATED_BY, CREATION_DATE)
SELECT column1, column2, column3, '1990-01-01 00:00:00', column4, column5, 'INT', column6, column7,
       '2001-05-07 11:00:00', 1004, 0, 1004, '2001-05-07 11:00:00'
FROM (VALUES
    (202,  202, 101, 'Vision Corporation',       NULL, 'BG',   'The business group: all people and organizations belong to it'),
    (204,  202, 101, 'Vision Operations',        NULL, 'OU',   'US operating unit; its books are Vision Operations (USA)'),
    (458,  202, 141, 'Vision Europe',            NULL, 'OU',   'European operating unit, accounting in euros'),
    (1101, 202, 101, 'Finance',                  NULL, 'DEPT', NULL),
    (1102, 202, 101, 'Purchasing',               NULL, 'DEPT', NULL),
    (1103, 202, 101, 'Human Resources',          NULL, 'DEPT', NULL),
    (1104, 202, 121, 'Sales',                    NULL, 'DEPT', 'Sales offices of the western region'),
    (1105, 202, 101, 'Information Technology',   NULL, 'DEPT', NULL),
    (1106, 202, 141, 'Engineering Europe',       NULL, 'DEPT', NULL),
    (1107, 202, 121, 'Field Service',            '2001-12-31 00:00:00', 'DEPT', 'Merged into Sales at the end of 2001'));

INSERT INTO PER_ALL_PEOPLE_F (PERSON_ID, EFFECTIVE_START_DATE, EFFECTIVE_END_DATE, BUSINESS_GROUP_ID, PERSON_TYPE_ID, LAST_NAME, FIRST_NAME,
                              MIDDLE_NAMES, FULL_NAME, EMPLOYEE_NUMBER, SEX, TITLE, EMAIL_ADDRESS, CURRENT_EMPLOYEE_FLAG, ORIGINAL_DATE_OF_HIRE,
                              LAST_UPDATE_DATE, LAST_UPDATED_BY, LAST_UPDATE_LOGIN, CREATED_BY, CREATION_DATE)
SELECT column1, column2, column3, 202, column4, column5, column6, column7,
       column5 || ', ' || column9 || ' ' || column6 || CASE WHEN column7 IS NULL THEN '' ELSE ' ' || column7 END,
       column8, column10, column9, column11, column12, column13, column2, 1004, 0, 1004, column2
FROM (VALUES
    (25, '1995-03-13 00:00:00', '4712-12-31 00:00:00', 6,  'Baker',     'Catherine', 'Anne', '1052', 'Ms.', 'F', 'catherine.baker@example.com', 'Y', '1995-03-13 00:00:00'),
    (26, '1998-07-01 00:00:00', '4712-12-31 00:00:00', 6,  'Chen',      'Kevin',     NULL,   '1187', 'Mr.', 'M', 'kevin.chen@example.com',      'Y', '1998-07-01 00:00:00'),
    (27, '1996-10-21 00:00:00', '2001-08-31 00:00:00', 6,  'Lopez',     'Maria',     NULL,   '1103', 'Miss','F', 'maria.lopez@example.com',     'Y', '1996-10-21 00:00:00'),
    (27, '2001-09-01 00:00:00', '4712-12-31 00:00:00', 6,  'Garcia',    'Maria',     NULL,   '1103', 'Mrs.','F', 'maria.garcia@example.com',    'Y', '1996-10-21 00:00:00'),
    (28, '1997-01-06 00:00:00', '4712-12-31 00:00:00', 6,  'Patel',     'Raj',       'Kumar','1121', 'Mr.', 'M', 'raj.patel@example.com',       'Y', '1997-01-06 00:00:00'),
    (29, '1999-02-15 00:00:00', '4712-12-31 00:00:00', 6,  'Smith',     'Jennifer',  'Lee',  '1230', 'Ms.', 'F', 'jennifer.smith@example.com',  'Y', '1999-02-15 00:00:00'),
    (30, '1998-04-20 00:00:00', '2002-06-28 00:00:00', 6,  'Williams',  'David',     NULL,   '1201', 'Mr.', 'M', NULL,                          'Y', '1998-04-20 00:00:00'),
    (30, '2002-06-29 00:00:00', '4712-12-31 00:00:00', 9,  'Williams',  'David',     NULL,   '1201', 'Mr.', 'M', NULL,                          NULL, '1998-04-20 00:00:00'),
    (31, '2000-08-14 00:00:00', '4712-12-31 00:00:00', 6,  'Nguyen',    'Linh',      NULL,   '1266', 'Ms.', 'F', 'linh.nguyen@example.com',     'Y', '2000-08-14 00:00:00'),
    (32, '2001-01-08 00:00:00', '4712-12-31 00:00:00', 6,  'O''Connor', 'Sean',      'Patrick','1290','Mr.', 'M', 'sean.oconnor@example.com',   'Y', '2001-01-08 00:00:00'),
    (33, '1994-06-01 00:00:00', '4712-12-31 00:00:00', 6,  'Rossi',     'Paolo',     NULL,   '1017', 'Mr.', 'M', 'paolo.rossi@example.com',     'Y', '1994-06-01 00:00:00'),
    (34, '2002-02-04 00:00:00', '4712-12-31 00:00:00', 6,  'Kowalski',  'Anna',      NULL,   '1311', 'Ms.', 'F', 'anna.kowalski@example.com',   'Y', '2002-02-04 00:00:00'),
    (35, '2002-09-16 00:00:00', '4712-12-31 00:00:00', 15, 'Becker',    'Thomas',    NULL,   NULL,   'Mr.', 'M', NULL,                          NULL, NULL));
