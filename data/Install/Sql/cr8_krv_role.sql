-- cr8_krv_role.sql: the optional query-only role and account of the suite.
--
-- Started by the schema installer (step 3) in SQL*Plus, connected as the administrator
-- who logged on to the installer (SYS as SYSDBA). Arguments:
--   1 administrator       2 its password         3 schema account        4 its password
--   5 Applications account 6 its password        7 query-only account    8 its password
--   9 its default tablespace  10 its temporary tablespace  11 database alias (" " for none)
--
-- The role KRV_QUERY_ROLE may select from the suite's tables and from the Applications
-- objects the programs read; the query-only account gets the role, and is created with
-- its tablespaces only when it does not exist yet. It can run again.
SET ECHO OFF VERIFY OFF
SET FEEDBACK OFF TERMOUT ON SERVEROUTPUT ON
WHENEVER SQLERROR CONTINUE

PROMPT Creating the role KRV_QUERY_ROLE and the account &7

DECLARE
    TYPE name_list IS TABLE OF VARCHAR2(30);
    v_suite name_list := name_list('KRV_TABLES', 'KRV_QUICKPICKS', 'KRV_SEARCHES', 'KRV_TABLE_SUMMARIES',
                                   'KRV_JOINS', 'KRV_TABLE_ACCESSES', 'KRV_REPORTS', 'KRV_USER_QUERIES',
                                   'KRV_PLAN_TABLE');
    -- The Applications objects the programs read, as the Applications account sees them.
    v_applications name_list := name_list(
        'FND_APPLICATION', 'FND_APPLICATION_TL', 'FND_ORACLE_USERID', 'FND_USER', 'FND_RESPONSIBILITY',
        'FND_TABLES', 'FND_COLUMNS', 'FND_EXECUTABLES', 'FND_CONCURRENT_PROGRAMS', 'FND_CONCURRENT_REQUESTS',
        'FND_REQUEST_GROUPS', 'FND_REQUEST_GROUP_UNITS', 'FND_LOOKUP_VALUES', 'FND_FLEX_VALUE_SETS',
        'FND_DESCRIPTIVE_FLEXS', 'FND_DESCR_FLEX_COLUMN_USAGES', 'FND_ID_FLEX_STRUCTURES',
        'FND_ID_FLEX_SEGMENTS', 'FND_PROFILE_OPTIONS', 'FND_PROFILE_OPTION_VALUES', 'FND_PRINTER_STYLES',
        'FND_PRINTER_DRIVERS', 'HR_ORGANIZATION_UNITS', 'PO_HEADERS_ALL', 'PO_LINES_ALL');
    v_count NUMBER;
    -- p_shown: what a failure reports (never a statement that holds a password).
    PROCEDURE run(p_ddl VARCHAR2, p_shown VARCHAR2 DEFAULT NULL) IS
    BEGIN
        EXECUTE IMMEDIATE p_ddl;
    EXCEPTION
        WHEN OTHERS THEN
            dbms_output.put_line(NVL(p_shown, SUBSTR(p_ddl, 1, 120)) || ': ' || SQLERRM);
    END;
BEGIN
    SELECT COUNT(*) INTO v_count FROM dba_roles WHERE role = 'KRV_QUERY_ROLE';
    IF v_count = 0 THEN
        run('CREATE ROLE KRV_QUERY_ROLE');
    END IF;
    FOR i IN 1 .. v_suite.COUNT LOOP
        run('GRANT SELECT ON &3..' || v_suite(i) || ' TO KRV_QUERY_ROLE');
    END LOOP;
    FOR i IN 1 .. v_applications.COUNT LOOP
        run('GRANT SELECT ON &5..' || v_applications(i) || ' TO KRV_QUERY_ROLE');
    END LOOP;

    SELECT COUNT(*) INTO v_count FROM dba_users WHERE username = '&7';
    IF v_count = 0 THEN
        run('CREATE USER &7 IDENTIFIED BY &8 DEFAULT TABLESPACE &9 TEMPORARY TABLESPACE &10', 'CREATE USER &7');
    END IF;
    run('GRANT CREATE SESSION, CREATE SYNONYM TO &7');
    run('GRANT KRV_QUERY_ROLE TO &7');
    FOR i IN 1 .. v_suite.COUNT LOOP
        run('CREATE OR REPLACE SYNONYM &7..' || v_suite(i) || ' FOR &3..' || v_suite(i));
    END LOOP;
    FOR i IN 1 .. v_applications.COUNT LOOP
        run('CREATE OR REPLACE SYNONYM &7..' || v_applications(i) || ' FOR &5..' || v_applications(i));
    END LOOP;
END;
/

PROMPT The query-only account &7 has the role KRV_QUERY_ROLE.
EXIT
