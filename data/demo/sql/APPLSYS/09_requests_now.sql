-- Requests that are running or waiting now, counted back from the moment the database
-- was built: what the concurrent managers are busy with.

-- (request, program application, program, submitted by, responsibility application, responsibility,
--  minutes ago submitted, minutes ago started (running ones), phase, status, hold, minutes from now to start, arguments)
INSERT INTO FND_CONCURRENT_REQUESTS (REQUEST_ID, LAST_UPDATE_DATE, LAST_UPDATED_BY, REQUEST_DATE, REQUESTED_BY, PHASE_CODE, STATUS_CODE,
                                     PRIORITY_REQUEST_ID, PRIORITY, REQUESTED_START_DATE, HOLD_FLAG, HAS_SUB_REQUEST, IS_SUB_REQUEST,
                                     PARENT_REQUEST_ID, PROGRAM_APPLICATION_ID, CONCURRENT_PROGRAM_ID, RESPONSIBILITY_APPLICATION_ID,
                                     RESPONSIBILITY_ID, ORACLE_ID, CONTROLLING_MANAGER, ACTUAL_START_DATE, ACTUAL_COMPLETION_DATE,
                                     COMPLETION_TEXT, ARGUMENT_TEXT, NUMBER_OF_ARGUMENTS, ARGUMENT1, ARGUMENT2, ARGUMENT3,
                                     LOGFILE_NAME, OUTFILE_NAME, PRINTER, PRINT_STYLE, NUMBER_OF_COPIES, DESCRIPTION,
                                     CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT R.column1, datetime('now', 'localtime', '-' || COALESCE(R.column8, R.column7) || ' minutes'), R.column4,
       datetime('now', 'localtime', '-' || R.column7 || ' minutes'), R.column4, R.column9, R.column10,
       R.column1, 50,
       CASE WHEN R.column12 IS NULL THEN datetime('now', 'localtime', '-' || R.column7 || ' minutes')
            ELSE datetime('now', 'localtime', '+' || R.column12 || ' minutes') END,
       R.column11, 'N', 'N', NULL, R.column2, R.column3, R.column5, R.column6, 900,
       CASE WHEN R.column9 = 'R' THEN 1001 END,
       CASE WHEN R.column8 IS NOT NULL THEN datetime('now', 'localtime', '-' || R.column8 || ' minutes') END, NULL, NULL,
       NULLIF(R.column13, ''),
       CASE R.column13 WHEN '' THEN 0 ELSE (length(R.column13) - length(replace(R.column13, ',', ''))) + 1 END,
       NULLIF(trim(substr(R.column13 || ',', 1, instr(R.column13 || ',', ',') - 1)), ''), NULL, NULL,
       '/u01/app/applmgr/common/admin/log/VIS/l' || R.column1 || '.req',
       CASE WHEN P.EXECUTION_METHOD_CODE IN ('P', 'Q') THEN '/u01/app/applmgr/common/admin/out/VIS/o' || R.column1 || '.out' END,
       CASE WHEN P.PRINT_FLAG = 'Y' THEN 'hq_lj4si_2' END, P.OUTPUT_PRINT_STYLE, CASE WHEN P.PRINT_FLAG = 'Y' THEN 1 ELSE 0 END, NULL,
       datetime('now', 'localtime', '-' || R.column7 || ' minutes'), R.column4, 0
FROM (VALUES
    (1852117, 200, 31203, 1006, 200, 20639, 14,   12,   'R', 'R', 'N', NULL, 'NOV-18-2002'),
    (1852120, 201, 31303, 1008, 201, 20707, 4,    3,    'R', 'R', 'N', NULL, 'BATCH, 1861'),
    (1852121, 200, 31204, 1006, 200, 20639, 9,    NULL, 'P', 'I', 'N', NULL, '1, 2002/11/15 00:00:00, , Yes'),
    (1852124, 101, 31103, 1003, 101, 20434, 6,    NULL, 'P', 'Q', 'N', NULL, 'Vision Operations (USA), NOV-02, USD'),
    (1852125, 201, 31301, 1002, 201, 20707, 2,    NULL, 'P', 'H', 'Y', NULL, '27, , , 204, Yes'),
    (1852126, 0,   31002, 0,   1,   20420, 45,   NULL, 'P', 'F', 'N', 600,  'ALL, Age, 30'),
    (1852127, 200, 31202, 1001, 200, 20640, 1,    NULL, 'P', 'I', 'N', NULL, '1, , , 2002/11/01 00:00:00, 2002/11/15 00:00:00')) R
JOIN FND_CONCURRENT_PROGRAMS P ON P.APPLICATION_ID = R.column2 AND P.CONCURRENT_PROGRAM_ID = R.column3;
