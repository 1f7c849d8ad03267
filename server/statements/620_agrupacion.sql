-- The grouping of life-annuity sales profiles and the names of the profile
-- groups (right AC_10). Stamps arrive as "dd/mm/yyyy hh:mm:ss" and are
-- stored ISO; the acting user is the session's.

-- Every current sales profile with its current group: 0 profile, 1 group
-- ("" when none), 2 profile name, 3 group name, 4 the profile's place in the
-- list. Read in pages by place and profile: the grid shows every profile,
-- not only the first 31.
-- name: Q_AgrupacionPerfiles
-- kind: query
-- access: full
-- rights: AC_10
-- page: 2
SELECT p.ID_COD, COALESCE(a.ID_GRUPO, ''), p.DESC_COD,
       COALESCE((SELECT g.DESC_COD FROM codigos g WHERE g.COD = 'GR' AND g.ID_COD = a.ID_GRUPO), ''),
       p.ITEM_COD
  FROM codigos p
  LEFT JOIN agrupacion_perfiles a ON a.ID_PERFIL = p.ID_COD AND a.VIGENTE = 'S'
 WHERE p.COD = 'PERFIL_RRVV' AND p.VIGENTE = 'S'
   AND (:DESDE_1 IS NULL OR (p.ITEM_COD, p.ID_COD) > (CAST(:DESDE_1 AS INTEGER), :DESDE_2))
 ORDER BY p.ITEM_COD, p.ID_COD;

-- Retires the current mapping.
-- name: Q_noVig_Agrupacion
-- kind: write
-- access: full
-- rights: AC_10
UPDATE agrupacion_perfiles SET VIGENTE = 'N' WHERE VIGENTE = 'S';

-- The highest mapping version, 0 for none.
-- name: Q_Max_Agrup
-- kind: query
-- access: full
-- rights: AC_10
SELECT COALESCE(MAX(CORR), 0) FROM agrupacion_perfiles;

-- One profile's group: a current sales profile, and a current group or "".
-- name: Q_Ins_Agrup
-- kind: write
-- access: full
-- rights: AC_10
-- value: CORR integer 1..2147483647
-- value: FECHA_ING date
INSERT INTO agrupacion_perfiles (CORR, ID_PERFIL, ID_GRUPO, ID_USUARIOING, FECHA_ING)
VALUES (CAST(TRIM(:CORR) AS INTEGER),
        (SELECT ID_COD FROM codigos WHERE COD = 'PERFIL_RRVV' AND VIGENTE = 'S' AND ID_COD = TRIM(:ID_PERFIL)),
        CASE WHEN TRIM(:ID_GRUPO) = '' THEN ''
             ELSE (SELECT ID_COD FROM codigos WHERE COD = 'GR' AND VIGENTE = 'S' AND ID_COD = TRIM(:ID_GRUPO)) END,
        :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || ' ' ||
        substr(:FECHA_ING, 12, 8));

-- Renames a profile group in place; the name is stored as sent.
-- name: Q_Update_NombreGrupo
-- kind: write
-- access: full
-- rights: AC_10
-- value: DESC_COD text 30
UPDATE codigos SET DESC_COD = :DESC_COD WHERE COD = 'GR' AND ID_COD = TRIM(:ID_COD);
