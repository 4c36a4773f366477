#pragma once
// The shop's time zone: the zone its local times are written and shown in, and the
// one that decides its day (the till's day, the closing, the "today" of a report).
// It is the zone the workstation's INI names ([Geral] FusoHorario: a zone such as
// "America/Manaus" or an offset such as "-04:00"), else the zone of the state of the
// workstation's company (Qt's time-zone database: São Paulo -03:00, Manaus -04:00,
// Rio Branco -05:00 ...), else that of the shop's configured state. The connection
// module keeps its connections' sessions in it (TKvDb::AjustaFusoHorario), so the
// server's local clock and date functions give the shop's time wherever the server
// runs.
#include <QString>

class QTimeZone;
class TZConnection;

// The program's INI file (the executable's name with ".ini" in the program folder).
QString ArquivoIniPrograma();
// The zone the workstation's INI names ([Geral] FusoHorario), as written; empty when
// it names none.
QString FusoHorarioDaEstacao();
// The state abbreviation of the company as its register holds it; empty when there
// is none or the register cannot be read.
QString EstadoDaEmpresaNoCadastro(TZConnection* Conexao, const QString& Empresa);
// The shop's zone for the company: the INI's (when it names a zone there is), else
// the zone of the company's state (empresa.siglaestado, read on Conexao when it is
// connected), else that of the configured state (EstadoEmpresa).
QTimeZone FusoDaLoja(TZConnection* Conexao, const QString& Empresa);
