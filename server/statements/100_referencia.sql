-- Exchange rates (menu item CH_1, right AC_1), the consumer price index
-- (CH_2, AC_2) and capital stock and equity ("Cap. Social", a menu item
-- without a right: a full session is enough).
--
-- Saves run inside the client's transaction: the retire step, the "Q_Max"
-- query and the insert. The client sends ID_USUARIO with every insert; the
-- row records the session's user instead. FECHA_CREADO comes as
-- "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss" and is stored ISO. Rates, index
-- values and amounts are stored and answered exactly as sent.

-- Months with exchange rates, newest first: 0 month, 1 year, 2 the text of
-- the month selector, 3 the month's abbreviation. With no rate at all, the
-- server's current month, so the first rate can be entered. Read in pages
-- by year and month (columns 1 and 0): every month is offered, not only the
-- newest 201.
-- name: Q_MesTC
-- kind: query
-- access: full
-- rights: AC_1
-- page: 2
WITH periodos (MES, ANNO) AS (
    SELECT DISTINCT MES, ANNO FROM tipo_cambio WHERE ID_VIGENTE = 'S'
    UNION
    SELECT CAST(strftime('%m', 'now', 'localtime') AS INTEGER), CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)
     WHERE NOT EXISTS (SELECT 1 FROM tipo_cambio WHERE ID_VIGENTE = 'S'))
SELECT p.MES, p.ANNO, m.NOMBRE || ' ' || p.ANNO, m.ABREVIATURA
  FROM periodos p JOIN meses m ON m.MES = p.MES
 WHERE :DESDE_1 IS NULL OR (p.ANNO, p.MES) < (CAST(:DESDE_1 AS INTEGER), CAST(:DESDE_2 AS INTEGER))
 ORDER BY p.ANNO DESC, p.MES DESC;

-- The current rates of one day: 0 sell rate, 1 row id, 2 when it was saved,
-- 3 buy rate.
-- name: Q_TipoCambio
-- kind: query
-- access: full
-- rights: AC_1
-- value: DIA integer 1..31
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
SELECT TC, ID_TC, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREADO), TC_COMPRA
  FROM tipo_cambio
 WHERE DIA = CAST(TRIM(:DIA) AS INTEGER) AND MES = CAST(TRIM(:MES) AS INTEGER)
   AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- Retires the day's current rates (none is fine).
-- name: Q_UpdateTC
-- kind: write
-- access: full
-- rights: AC_1
-- value: DIA integer 1..31
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
UPDATE tipo_cambio SET ID_VIGENTE = 'N'
 WHERE DIA = CAST(TRIM(:DIA) AS INTEGER) AND MES = CAST(TRIM(:MES) AS INTEGER)
   AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- The highest row id, 0 for none.
-- name: Q_Max_TC
-- kind: query
-- access: full
-- rights: AC_1
SELECT COALESCE(MAX(ID_TC), 0) FROM tipo_cambio;

-- name: Q_Ins_TC
-- kind: write
-- access: full
-- rights: AC_1
-- value: ID_TC integer 1..2147483647
-- value: DIA integer 1..31
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: FECHA_CREADO date
-- value: TC decimal >0 <=999999999999.999 decimals:3
-- value: TC_COMPRA decimal >0 <=999999999999.999 decimals:3
-- refuse: VALOR El día no existe en ese mes (Q_Ins_TC).
SELECT 1 WHERE date(printf('%04d-%02d-%02d', CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:MES) AS INTEGER),
                           CAST(TRIM(:DIA) AS INTEGER)), '+0 days')
               IS NOT printf('%04d-%02d-%02d', CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:MES) AS INTEGER),
                             CAST(TRIM(:DIA) AS INTEGER));
INSERT INTO tipo_cambio (ID_TC, DIA, MES, ANNO, ID_USUARIO, FECHA_CREADO, TC, ID_VIGENTE, TC_COMPRA)
VALUES (CAST(TRIM(:ID_TC) AS INTEGER), CAST(TRIM(:DIA) AS INTEGER), CAST(TRIM(:MES) AS INTEGER),
        CAST(TRIM(:ANNO) AS INTEGER), :SESION_USUARIO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11),
        :TC, TRIM(:ID_VIGENTE), :TC_COMPRA);

-- The name of month MES.
-- name: Q_Descripcion_Mes
-- kind: query
-- access: full
-- rights: none
SELECT NOMBRE FROM meses WHERE MES = CAST(TRIM(:MES) AS INTEGER);

-- Years with an index value, newest first, and always the server's current
-- year, so a new year can be started.
-- name: Q_AnnoIPC
-- kind: query
-- access: full
-- rights: AC_2
SELECT ANNO FROM ipc WHERE ID_VIGENTE = 'S'
UNION
SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)
 ORDER BY 1 DESC;

-- The current index value of one month: 0 row id, 1 month, 2 the value,
-- 3 year, 4 when it was saved.
-- name: Q_IPC_Mes
-- kind: query
-- access: full
-- rights: AC_2
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
SELECT ID_IPC, MES, IPC, ANNO, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREADO)
  FROM ipc
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- Retires the month's current value (none is fine); ID_VIGENTE is "N".
-- name: Q_ModIPC
-- kind: write
-- access: full
-- rights: AC_2
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
UPDATE ipc SET ID_VIGENTE = TRIM(:ID_VIGENTE)
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- The highest row id, 0 for none.
-- name: Q_Max_IPC
-- kind: query
-- access: full
-- rights: AC_2
SELECT COALESCE(MAX(ID_IPC), 0) FROM ipc;

-- name: Q_Ins_IPC
-- kind: write
-- access: full
-- rights: AC_2
-- value: ID_IPC integer 1..2147483647
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: FECHA_CREADO date
-- value: IPC decimal >0 <=999999999999.999 decimals:3
INSERT INTO ipc (ID_IPC, MES, ANNO, ID_USUARIO, FECHA_CREADO, IPC, ID_VIGENTE)
VALUES (CAST(TRIM(:ID_IPC) AS INTEGER), CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), :SESION_USUARIO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11),
        :IPC, TRIM(:ID_VIGENTE));

-- Years with capital values, newest first, and always the server's current
-- year.
-- name: Q_Anno_CapSocial
-- kind: query
-- access: full
-- rights: none
SELECT ANNO FROM capital_social WHERE ID_VIGENTE = 'S'
UNION
SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)
 ORDER BY 1 DESC;

-- The current values of one month: 0 row id, 1 month, 2 capital stock,
-- 3 equity, 4 year, 5 when they were saved.
-- name: Q_CapSocial_Mes
-- kind: query
-- access: full
-- rights: none
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
SELECT ID_CAPITAL, MES, CAPITAL_SOCIAL, PATRIMONIO, ANNO, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREADO)
  FROM capital_social
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- Retires the month's current values (none is fine); ID_VIGENTE is "N".
-- name: Q_Update1_CapSocial
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
UPDATE capital_social SET ID_VIGENTE = TRIM(:ID_VIGENTE)
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- The highest row id, 0 for none.
-- name: Q_Max_CapSocial
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_CAPITAL), 0) FROM capital_social;

-- name: Q_Ins_CapSocial
-- kind: write
-- access: full
-- rights: none
-- value: ID_CAPITAL integer 1..2147483647
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: FECHA_CREADO date
-- value: CAPITAL_SOCIAL decimal >0 <=999999999999.999 decimals:3
-- value: PATRIMONIO decimal >0 <=999999999999.999 decimals:3
INSERT INTO capital_social (ID_CAPITAL, MES, ANNO, ID_USUARIO, FECHA_CREADO, CAPITAL_SOCIAL, PATRIMONIO, ID_VIGENTE)
VALUES (CAST(TRIM(:ID_CAPITAL) AS INTEGER), CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), :SESION_USUARIO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11),
        :CAPITAL_SOCIAL, :PATRIMONIO, TRIM(:ID_VIGENTE));
