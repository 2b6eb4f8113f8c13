-- The caller-ID database on a Firebird 3 server (mode "Server").
--
-- Load it into an empty database made with DEFAULT CHARACTER SET UTF8:
--   isql-fb -q -i callerid.sql <database>
-- then map the alias "tavrocallerid" to the database in the server's
-- databases.conf and grant EXECUTE on the three procedures and SELECT on both
-- tables to the console's database user.
--
-- Texts are UTF-8 and compare with UNICODE_CI, so a LIKE ignores case as the
-- local file's search does (the local search folds A-Z only; for other
-- letters the server also ignores case).
--
-- CallerID_LastOperation keeps one row per record ever added: the number of
-- its last operation (SEQ_CALLERID_OP, rising) and its kind: 0 added,
-- 1 changed, 2 deleted (the CallerID row is gone then).

CREATE SEQUENCE SEQ_CALLERID;
CREATE SEQUENCE SEQ_CALLERID_OP;

CREATE TABLE CallerID (
    RecordId BIGINT NOT NULL PRIMARY KEY,
    Alias VARCHAR(16) CHARACTER SET UTF8 NOT NULL COLLATE UNICODE_CI,
    Type VARCHAR(16) CHARACTER SET UTF8 NOT NULL COLLATE UNICODE_CI,
    ID VARCHAR(25) CHARACTER SET UTF8 NOT NULL COLLATE UNICODE_CI,
    Channel INTEGER NOT NULL
);

CREATE TABLE CallerID_LastOperation (
    RecordId BIGINT NOT NULL PRIMARY KEY,
    LastOperationId BIGINT NOT NULL,
    LastOperationType INTEGER NOT NULL
);

CREATE INDEX IX_CALLERID_LASTOP_ID ON CallerID_LastOperation (LastOperationId);

SET TERM ^ ;

-- Adds a record. Outputs: status 0, the new RecordId.
CREATE PROCEDURE SPROC_INSERT_CALLERID (
    NewAlias VARCHAR(16) CHARACTER SET UTF8,
    NewType VARCHAR(16) CHARACTER SET UTF8,
    NewID VARCHAR(25) CHARACTER SET UTF8,
    NewChannel INTEGER)
RETURNS (Status INTEGER, NewRecordId BIGINT)
AS
BEGIN
    NewRecordId = NEXT VALUE FOR SEQ_CALLERID;
    INSERT INTO CallerID (RecordId, Alias, Type, ID, Channel)
        VALUES (:NewRecordId, :NewAlias, :NewType, :NewID, :NewChannel);
    UPDATE OR INSERT INTO CallerID_LastOperation (RecordId, LastOperationId, LastOperationType)
        VALUES (:NewRecordId, NEXT VALUE FOR SEQ_CALLERID_OP, 0) MATCHING (RecordId);
    Status = 0;
END^

-- Changes a record while it still holds the old values exactly (the ones the
-- console read); otherwise status 1 and nothing changes.
CREATE PROCEDURE SPROC_UPDATE_CALLERID (
    OldRecordId BIGINT,
    NewAlias VARCHAR(16) CHARACTER SET UTF8,
    NewType VARCHAR(16) CHARACTER SET UTF8,
    NewID VARCHAR(25) CHARACTER SET UTF8,
    NewChannel INTEGER,
    OldAlias VARCHAR(16) CHARACTER SET UTF8,
    OldType VARCHAR(16) CHARACTER SET UTF8,
    OldID VARCHAR(25) CHARACTER SET UTF8,
    OldChannel INTEGER)
RETURNS (Status INTEGER)
AS
BEGIN
    UPDATE CallerID
        SET Alias = :NewAlias, Type = :NewType, ID = :NewID, Channel = :NewChannel
        WHERE RecordId = :OldRecordId
          AND Alias COLLATE UNICODE = :OldAlias AND Type COLLATE UNICODE = :OldType
          AND ID COLLATE UNICODE = :OldID AND Channel = :OldChannel;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        Status = 1;
        EXIT;
    END
    UPDATE OR INSERT INTO CallerID_LastOperation (RecordId, LastOperationId, LastOperationType)
        VALUES (:OldRecordId, NEXT VALUE FOR SEQ_CALLERID_OP, 1) MATCHING (RecordId);
    Status = 0;
END^

-- Deletes a record while it still holds these values exactly; otherwise
-- status 1 and nothing changes.
CREATE PROCEDURE SPROC_DELETE_CALLERID (
    OldRecordId BIGINT,
    OldAlias VARCHAR(16) CHARACTER SET UTF8,
    OldType VARCHAR(16) CHARACTER SET UTF8,
    OldID VARCHAR(25) CHARACTER SET UTF8,
    OldChannel INTEGER)
RETURNS (Status INTEGER)
AS
BEGIN
    DELETE FROM CallerID
        WHERE RecordId = :OldRecordId
          AND Alias COLLATE UNICODE = :OldAlias AND Type COLLATE UNICODE = :OldType
          AND ID COLLATE UNICODE = :OldID AND Channel = :OldChannel;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        Status = 1;
        EXIT;
    END
    UPDATE OR INSERT INTO CallerID_LastOperation (RecordId, LastOperationId, LastOperationType)
        VALUES (:OldRecordId, NEXT VALUE FOR SEQ_CALLERID_OP, 2) MATCHING (RecordId);
    Status = 0;
END^

SET TERM ; ^

-- The procedures work on the tables for whoever may run them.
GRANT SELECT, INSERT, UPDATE, DELETE ON CallerID TO PROCEDURE SPROC_INSERT_CALLERID;
GRANT SELECT, INSERT, UPDATE, DELETE ON CallerID_LastOperation TO PROCEDURE SPROC_INSERT_CALLERID;
GRANT USAGE ON SEQUENCE SEQ_CALLERID TO PROCEDURE SPROC_INSERT_CALLERID;
GRANT USAGE ON SEQUENCE SEQ_CALLERID_OP TO PROCEDURE SPROC_INSERT_CALLERID;
GRANT SELECT, UPDATE ON CallerID TO PROCEDURE SPROC_UPDATE_CALLERID;
GRANT SELECT, INSERT, UPDATE ON CallerID_LastOperation TO PROCEDURE SPROC_UPDATE_CALLERID;
GRANT USAGE ON SEQUENCE SEQ_CALLERID_OP TO PROCEDURE SPROC_UPDATE_CALLERID;
GRANT SELECT, DELETE ON CallerID TO PROCEDURE SPROC_DELETE_CALLERID;
GRANT SELECT, INSERT, UPDATE ON CallerID_LastOperation TO PROCEDURE SPROC_DELETE_CALLERID;
GRANT USAGE ON SEQUENCE SEQ_CALLERID_OP TO PROCEDURE SPROC_DELETE_CALLERID;

COMMIT;
