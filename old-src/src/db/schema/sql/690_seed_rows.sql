-- Rows the upgrade steps seed, here so that a new database has them as an
-- upgraded one does; the steps take their statements from this file. Each
-- insert passes over a row that is there already. Rows made of secrets that
-- the installation supplies are written by the steps' code alone.

-- The VAT rate G (symbol 256): inactive, of value 0.
insert into vat (id, aktywna, symbol, centralaid, wartosc, kod)
select 0, 0, 256, 0, 0, null
 where not exists (select 1 from vat where symbol = 256);

-- The numbering of cash payment documents of subtype 2.
insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, doknr, stan, pattern)
select 0, 0, 8, 2, null, 0, '%n/%r/I'
 where not exists (select 1 from doknrgnr where doktyp = 8 and doksubtyp = 2);

-- The applications the watchdog looks after, not yet supervised.
insert into watchdog_configuration (id, supervise, application_type, application_name, api_url, creation_date,
                                    version_date)
select 0, 0, v.application_type, v.application_name, v.api_url, localtimestamp, localtimestamp
  from (values (9, 'Tank Terminal', 'http://localhost:8644/watchdog/rozoreraroru/check-status'),
               (10, 'EFTPos', 'http://localhost:8645/watchdog/eftpos/check-status'),
               (6, 'DispServer', 'http://localhost:8643/watchdog/dispServer/check-status'))
       as v (application_type, application_name, api_url)
 where not exists (select 1 from watchdog_configuration w where w.supervise = 0
                      and w.application_type = v.application_type and w.application_name = v.application_name);

-- The update service's fixed settings, one row per type.
insert into registry_java (id, name, type, value)
select 0, v.name, v.type, v.value
  from (values ('TOMCAT_URL', 1, 'http://localhost:8088'),
               ('CLIENT_ID', 10, '00000000-0000-0000-0000-000000000000'),
               ('LOCATION_ID', 11, '00000000-0000-0000-0000-000000000000'),
               ('DOWNLOAD_DESTINATION', 12, 'C:\Velox\AutoUpdateApp'),
               ('TOMCAT_DESTINATION', 13, 'C:\Program Files\Apache Software Foundation\Tomcat 10.1'))
       as v (name, type, value)
 where not exists (select 1 from registry_java r where r.type = v.type);
