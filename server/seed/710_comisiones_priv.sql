-- Premium limits 50,000 and 150,000, temporality limits 5 and 10 years, and
-- the nine pairs of the current commission group at zero.
INSERT INTO tramos_prima (CORR, TRAMO, LIMITE, VIGENTE, ID_USUARIOCREA, FECHA_CREA) VALUES
    (1, 1, 50000, 'S', 1, date('now', 'localtime')),
    (1, 2, 150000, 'S', 1, date('now', 'localtime'));
INSERT INTO tramos_temp (CORR, TRAMO, LIMITE, VIGENTE, ID_USUARIOCREA, FECHA_CREA) VALUES
    (1, 1, 5, 'S', 1, date('now', 'localtime')),
    (1, 2, 10, 'S', 1, date('now', 'localtime'));
INSERT OR IGNORE INTO comisiones_det (ID_GRUPO, TRAMO_PRIMA, TRAMO_PERIODO, COMISION, PREMIO)
SELECT g.ID_GRUPO, p.n, t.n, 0, 0
  FROM comisiones_general g
       CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) p
       CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) t
 WHERE g.ID_VIGENTE = 'S';
