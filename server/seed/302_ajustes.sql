-- Two premium-bracket limits per line (three brackets, the last one open);
-- no factors: the first bracket save of the sales-profile screens seeds them.

INSERT INTO tramos_prima (LINEA, CORR, TRAMO, LIMITE, VIGENTE, ID_USUARIOCREA, FECHA_CREA)
VALUES ('RRVV', 1, 1, '150000', 'S', 1, datetime('now', 'localtime')),
       ('RRVV', 1, 2, '400000', 'S', 1, datetime('now', 'localtime')),
       ('PRIV', 1, 1, '100000', 'S', 1, datetime('now', 'localtime')),
       ('PRIV', 1, 2, '300000', 'S', 1, datetime('now', 'localtime'));
