-- Two sample plans: "Renta Segura" in two versions (the older one retired)
-- and "Renta Temporal Plus", with options of the valid set and ages and
-- limits that rise band by band. Each saves untouched: "Renta Segura" has no
-- premium refund, "Renta Temporal Plus" offers two refund options.
INSERT INTO planes (
    ID_PLAN, VERS, NOMBRE, ID_VIGENTE, VITALICIA, TEMPORAL, UNIDAD_NEG, COMERCIAL, PAGO_MENS, PAGO_BIMENS,
    PAGO_TRI, PAGO_SEM, PAGO_ANUAL, MON_VAC, MON_AJUST, MON_DOL, GARANT, DOBLE_PENS, GRATI, F_100_S_100, FALLEC,
    SOBREV, FALLEC_MIN, FALLEC_MAX, SOB_MIN, SOB_MAX, PENS_BENEF, DIFERIDO, DIFERIDO_MIN, DIFERIDO_MAX,
    DESCRIPCION, FECHA_CREA, F_USD100, PG_IDEM_TEMPORAL, MONEDAS_IGUALES, EDAD_PERMANENCIA, CAPITAL_PERMANENCIA,
    EDAD1, EDAD2, EDAD3, SOL_L1, SOL_L2, SOL_L3, SOL_L4, SOL_L5, SOL_L6, DOL_L1, DOL_L2, DOL_L3, DOL_L4, DOL_L5,
    DOL_L6, SOL_C1, SOL_C2, SOL_C3, SOL_C4, DOL_C1, DOL_C2, DOL_C3, DOL_C4, EDAD1_C, EDAD2_C, EDAD3_C, DEVOLUCION,
    GS, MONEDADEVOLUCION, PERIODODEVOLUCION, MINDEVOLUCION, MAXDEVOLUCION, TIPOINGDEVOLUCION, MON_DEVOL_VAC,
    MON_DEVOL_PEN, MON_DEVOL_USD, GS_MIN_VAC, GS_MAX_VAC, GS_MIN_PEN, GS_MAX_PEN, GS_MIN_USD, GS_MAX_USD,
    MONEDAGS, TIPOINGGS, MON_GS_VAC, MON_GS_PEN, MON_GS_USD, PLAZO_MIN_DEVOLUCION, PLAZO_MAX_DEVOLUCION,
    TABLA_FUMADOR, TEMP_GS_VITALICIO, FALLEC_PLAN, SOBREV_PLAN, DEVOLUCION_PLAN, GS_PLAN, FALLEC_O_SUPERV,
    DOBLE_PLAN, COTI_AUTOMATICA, JEFES_COMERCIAL)
VALUES
    (1, 1, 'Renta Segura', 'N', 'S', 'S', 'S', 'S', 'S', 'N', 'S', 'N', 'S', 'S', 'S', 'S', 1, 1, 'S', 'N', 1,
     2, 0, 100, 0, 0, 0, 1, 0, 24, 'Renta privada vitalicia con periodo garantizado', datetime('now', 'localtime',
     '-60 days'), 'N', 'N', 'S', 75, 100000, 45, 65, 80, 500000, 1000000, 400000, 800000, 200000, 400000, 150000,
     300000, 120000, 240000, 60000, 120000, 1000000, 800000, 500000, 200000, 300000, 240000, 150000, 60000, 50, 70,
     85, 2, 1, 0, 0, 0, 0, 0, 'S', 'S', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 'S', 'S', 'S', '12', '120', 'N', 'N', 'S',
     'N', 'N', 'S', 0, 'S', 'S', 'N'),
    (1, 2, 'Renta Segura', 'S', 'S', 'S', 'S', 'S', 'S', 'N', 'S', 'N', 'S', 'S', 'S', 'S', 1, 1, 'S', 'N', 1,
     2, 0, 100, 0, 0, 0, 1, 0, 36, 'Renta privada vitalicia con periodo garantizado y diferimiento hasta 36 meses',
     datetime('now', 'localtime', '-10 days'), 'N', 'N', 'S', 75, 100000, 45, 65, 80, 500000, 1000000, 400000,
     800000, 200000, 400000, 150000, 300000, 120000, 240000, 60000, 120000, 1000000, 800000, 500000, 200000,
     300000, 240000, 150000, 60000, 50, 70, 85, 2, 1, 0, 0, 0, 0, 0, 'S', 'S', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 'S',
     'S', 'S', '12', '120', 'N', 'N', 'S', 'N', 'N', 'S', 0, 'S', 'S', 'N'),
    (2, 1, 'Renta Temporal Plus', 'S', 'S', 'S', 'S', 'S', 'S', 'N', 'S', 'N', 'S', 'S', 'S', 'S', 1, 1, 'S',
     'N', 1, 2, 0, 100, 0, 0, 0, 1, 0, 24, 'Renta privada temporal con devolucion de prima', datetime('now',
     'localtime', '-30 days'), 'N', 'N', 'S', 75, 100000, 45, 65, 80, 500000, 1000000, 400000, 800000, 200000,
     400000, 150000, 300000, 120000, 240000, 60000, 120000, 1000000, 800000, 500000, 200000, 300000, 240000,
     150000, 60000, 50, 70, 85, 1, 1, 0, 0, 0, 0, 0, 'S', 'S', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 'S', 'S', 'S', '12',
     '120', 'N', 'N', 'S', 'N', 'S', 'S', 0, 'S', 'S', 'N');

INSERT INTO planes_det (ID_PLAN, VERS, CODIGO) VALUES
    (1, 1, 'PG5'), (1, 1, 'DB2'), (1, 1, 'AJ0.00'), (1, 1, 'GS001'),
    (1, 2, 'PG5'), (1, 2, 'PG10'), (1, 2, 'DB2'), (1, 2, 'AJ0.00'), (1, 2, 'AJ2.00'), (1, 2, 'GS001'),
    (2, 1, 'PG5'), (2, 1, 'TP5'), (2, 1, 'TP10'), (2, 1, 'AJ0.00'), (2, 1, 'DV050.00'), (2, 1, 'DV100.00'),
    (2, 1, 'GS002');

-- Their log: the retired version's row closed when the second was saved,
-- the current versions' rows open.
INSERT INTO planes_log (ID_LOG, ID_PLAN, VERS, USUARIO_HAB, FECHA_HAB, USUARIO_DESHAB, FECHA_DESHAB) VALUES
    (1, 1, 1, 1, datetime('now', 'localtime', '-60 days'), 1, datetime('now', 'localtime', '-10 days')),
    (2, 2, 1, 1, datetime('now', 'localtime', '-30 days'), NULL, NULL),
    (3, 1, 2, 1, datetime('now', 'localtime', '-10 days'), NULL, NULL);
