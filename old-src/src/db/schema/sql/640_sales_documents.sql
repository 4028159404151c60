-- Columns of the sales documents that the document engine writes and the
-- older layouts lack, on the station's tables and on the dispenser owner's
-- (the cpn tables were copied from their namesakes when they were made and
-- do not follow later changes by themselves). Every statement may run again.

do $$
declare
  t text;
begin
  foreach t in array array['nagldokrozch', 'nagldokrozchcpn'] loop
    execute format('alter table if exists %I add column if not exists kartadrogowa varchar(20)', t);
    execute format('alter table if exists %I add column if not exists rodzkoszt varchar(30)', t);
    execute format('alter table if exists %I add column if not exists akcyza numeric(14,4)', t);
    execute format('alter table if exists %I add column if not exists internalunitid varchar(5)', t);
    execute format('alter table if exists %I add column if not exists ksef integer default 0', t);
    execute format('alter table if exists %I add column if not exists datamod timestamp', t);
    execute format('alter table if exists %I add column if not exists splitpayment integer default 0', t);
    execute format('alter table if exists %I add column if not exists oddzialmagazynid integer', t);
    execute format('alter table if exists %I add column if not exists standokumentu2 integer default 0', t);
    execute format('alter table if exists %I add column if not exists nrkartatransakcja varchar(20)', t);
    execute format('alter table if exists %I add column if not exists stanobcy integer', t);
    execute format('alter table if exists %I add column if not exists walutaon integer default 0', t);
    execute format('alter table if exists %I add column if not exists walutaid integer', t);
    execute format('alter table if exists %I add column if not exists walutakurs numeric(10,4)', t);
    execute format('alter table if exists %I add column if not exists walutadzien timestamp', t);
    execute format('alter table if exists %I add column if not exists walutarazemwartosc integer', t);
    execute format('alter table if exists %I add column if not exists platniknazwa varchar(240)', t);
    execute format('alter table if exists %I add column if not exists platniknip varchar(20)', t);
    execute format('alter table if exists %I add column if not exists platnikmiejscowosc varchar(40)', t);
    execute format('alter table if exists %I add column if not exists platnikkodpoczt varchar(12)', t);
    execute format('alter table if exists %I add column if not exists platnikulicanumer varchar(60)', t);
    execute format('alter table if exists %I add column if not exists platnikregon varchar(20)', t);
    execute format('alter table if exists %I add column if not exists platnikpoczta varchar(50)', t);
    execute format('alter table if exists %I add column if not exists platnikjst integer default 0', t);
    execute format('alter table if exists %I add column if not exists platniktp integer default 0', t);
    execute format('alter table if exists %I add column if not exists platnikkodkraju varchar(2)', t);
    execute format('alter table if exists %I add column if not exists kontrahtp integer default 0', t);
    execute format('alter table if exists %I add column if not exists kontrahjst integer default 0', t);
    execute format('alter table if exists %I add column if not exists kontrahkodkraju varchar(2)', t);
  end loop;
  foreach t in array array['pozdokrozch', 'pozdokrozchcpn'] loop
    execute format('alter table if exists %I add column if not exists cenakart numeric(14,4) default 0', t);
    execute format('alter table if exists %I add column if not exists walutacenajed integer', t);
    execute format('alter table if exists %I add column if not exists odchylenie numeric(12,4) default 0', t);
    execute format('alter table if exists %I add column if not exists odchylenieproc integer default 0', t);
  end loop;
end
$$;

-- Texts that grew: cost centre and cost code as the fleet data now gives them.
-- A column already as wide or wider is left as it is.
do $$
declare
  r record;
begin
  for r in
    select c.table_name, c.column_name, w.width
      from information_schema.columns c
      join (values ('mpk', 20), ('kodkoszt', 30)) as w(col, width) on w.col = c.column_name
     where c.table_schema = current_schema()
       and c.table_name in ('nagldokrozch', 'nagldokrozchcpn')
       and c.character_maximum_length < w.width
  loop
    execute format('alter table %I alter column %I type varchar(%s)', r.table_name, r.column_name, r.width);
  end loop;
end
$$;

-- Extra information of a document header: two further remark lines, the
-- vignette and identity document numbers, and the density and temperature of
-- the fuel sold.
alter table if exists dodnagrozch add column if not exists uwagi1 varchar(250);
alter table if exists dodnagrozch add column if not exists uwagi2 varchar(250);
alter table if exists dodnagrozch add column if not exists nrwiniety varchar(30);
alter table if exists dodnagrozch add column if not exists nrdowodutozsamosci varchar(30);
alter table if exists dodnagrozch add column if not exists bogestosc numeric(14,4);
alter table if exists dodnagrozch add column if not exists botemperatura numeric(14,4);

-- One current counter per kind and sub-kind, one archive row per kind,
-- sub-kind and year, and one e-invoice row per document: two workstations
-- making the first row at once must not make two.
create unique index if not exists uq_doknrgnr_biezacy on doknrgnr (doktyp, doksubtyp) where stan = 0;
create unique index if not exists uq_doknrgnr_archiwum on doknrgnr (doktyp, doksubtyp, rok) where stan = 1;
create unique index if not exists uq_ksefnagldokrozch_ndr on ksefnagldokrozch (nagldokrozchid);
