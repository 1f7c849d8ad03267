-- Sample exchange rates, price-index values and capital values around the
-- server's date: the whole previous month and this month up to yesterday for
-- the rates; last year and this year up to last month for the monthly series.

INSERT INTO tipo_cambio (ID_TC, DIA, MES, ANNO, ID_USUARIO, FECHA_CREADO, TC, ID_VIGENTE, TC_COMPRA)
WITH RECURSIVE dias (fecha) AS (
    SELECT date('now', 'localtime', 'start of month', '-1 month')
    UNION ALL
    SELECT date(fecha, '+1 day') FROM dias WHERE fecha < date('now', 'localtime', '-1 day')
),
tasas AS (
    SELECT fecha,
           CAST(strftime('%d', fecha) AS INTEGER) AS dia,
           CAST(strftime('%m', fecha) AS INTEGER) AS mes,
           CAST(strftime('%Y', fecha) AS INTEGER) AS anno,
           3.712 + ((CAST(strftime('%j', fecha) AS INTEGER) * 7) % 41 - 20) / 1000.0 AS compra
      FROM dias
     WHERE fecha < date('now', 'localtime')
)
SELECT ROW_NUMBER() OVER (ORDER BY fecha), dia, mes, anno, 1, fecha || ' 09:15:00',
       printf('%.3f', compra + 0.006), 'S', printf('%.3f', compra)
  FROM tasas;

INSERT INTO ipc (ID_IPC, MES, ANNO, ID_USUARIO, FECHA_CREADO, IPC, ID_VIGENTE)
WITH RECURSIVE meses_demo (n, inicio) AS (
    SELECT 0, date('now', 'localtime', 'start of year', '-1 year')
    UNION ALL
    SELECT n + 1, date(inicio, '+1 month') FROM meses_demo
     WHERE date(inicio, '+1 month') < date('now', 'localtime', 'start of month')
)
SELECT n + 1, CAST(strftime('%m', inicio) AS INTEGER), CAST(strftime('%Y', inicio) AS INTEGER), 1,
       date(inicio, '+1 month', '+2 days') || ' 10:30:00', printf('%.3f', 110.842 + n * 0.217 + (n % 3) * 0.041), 'S'
  FROM meses_demo
 WHERE inicio < date('now', 'localtime', 'start of month');

INSERT INTO capital_social (ID_CAPITAL, MES, ANNO, ID_USUARIO, FECHA_CREADO, CAPITAL_SOCIAL, PATRIMONIO, ID_VIGENTE)
WITH RECURSIVE meses_demo (n, inicio) AS (
    SELECT 0, date('now', 'localtime', 'start of year', '-1 year')
    UNION ALL
    SELECT n + 1, date(inicio, '+1 month') FROM meses_demo
     WHERE date(inicio, '+1 month') < date('now', 'localtime', 'start of month')
)
SELECT n + 1, CAST(strftime('%m', inicio) AS INTEGER), CAST(strftime('%Y', inicio) AS INTEGER), 1,
       date(inicio, '+1 month', '+5 days') || ' 11:00:00',
       CASE WHEN n < 12 THEN '245000000' ELSE '262500000' END,
       printf('%.2f', 381250000 + n * 1483500.75), 'S'
  FROM meses_demo
 WHERE inicio < date('now', 'localtime', 'start of month');
