-- Two consecutive pension-insurance contracts with their companies.
INSERT INTO contratos_previsional (ID_SEGURO, NOMBRE, FECHA_INI, FECHA_FIN, ID_USUARIOING, FECHA_ING,
                                   ID_USUARIOELIM, FECHA_ELIM, ID_VIGENTE) VALUES
    (1, 'SIS 2019-2020', '2019-01-01', '2020-12-31', 1, '2018-12-15', '1', '1899-01-01', 'S'),
    (2, 'SIS 2021-2022', '2021-01-01', '2022-12-31', 1, '2020-12-15', '1', '1899-01-01', 'S');

INSERT INTO contratos_previsional_cias (ID_SEGURO, ID_CIA) VALUES
    (1, 'CIA01'), (1, 'CIA02'), (1, 'CIA03'),
    (2, 'CIA02'), (2, 'CIA03'), (2, 'CIA04');
