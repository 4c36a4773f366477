// The server's clock as the program's clock, and the server information.
#include <gtest/gtest.h>

#include <mysql.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FusoDaLoja.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvRelogioLoja.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvTestDb.h"

using kvtest::AmbienteBanco;

TEST(Servidor, ConectarAcertaOsFormatosDoPrograma) {
  AmbienteBanco amb;
  FormatSettings().DecimalSeparator = u'.';
  FormatSettings().ThousandSeparator = u',';
  FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  // Connecting Rede sets the formats; the server's date comes back.
  amb.db().Rede.Connect();
  EXPECT_EQ(AtualizaDataHoraServidor(), amb.valor(QStringLiteral("select date_format(now(), '%d/%m/%Y')")));
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings().ThousandSeparator, u'.');
  EXPECT_EQ(FormatSettings().DateSeparator, u'/');
  EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd/MM/yyyy"));
}

TEST(Servidor, SemServidorNenhumaData) {
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  TZConnection fora;
  fora.SetHostName(QStringLiteral("127.0.0.1"));
  fora.SetPort(1);
  EXPECT_EQ(AtualizaDataHoraServidor(&fora), QString());
}

TEST(Servidor, AgoraServidorLeORelogioACadaChamada) {
  AmbienteBanco amb;
  TZConnection& rede = amb.db().Rede;
  rede.Connect();
  TZQuery q(&rede);
  q.SQL.Add(QStringLiteral("set timestamp=unix_timestamp('2026-03-05 08:00:07')"));
  q.ExecSQL();
  const MomentoServidor a = AgoraServidor();
  q.SQL.Clear();
  q.SQL.Add(QStringLiteral("set timestamp=unix_timestamp('2026-03-05 08:01:09')"));
  q.ExecSQL();
  const MomentoServidor b = AgoraServidor();
  EXPECT_TRUE(a.DoServidor);
  EXPECT_EQ(a.DataTexto, QStringLiteral("05/03/2026"));
  EXPECT_EQ(a.DataHoraTexto, QStringLiteral("05/03/2026 08:00:07"));
  EXPECT_EQ(a.HoraTexto, QStringLiteral("08:00"));
  EXPECT_EQ(b.DataHoraTexto, QStringLiteral("05/03/2026 08:01:09"));
  EXPECT_EQ(b.HoraTexto, QStringLiteral("08:01"));
  EXPECT_EQ(DataParaTexto(a.Data), a.DataTexto);
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), b.DataHora), b.DataHoraTexto);
  // The same instant in a zone, whatever zone the server runs in: Manaus's local time
  // of the server's instant.
  q.SQL.Clear();
  q.SQL.Add(QStringLiteral("set timestamp=1772712007"));  // 2026-03-05 12:00:07 UTC
  q.ExecSQL();
  EXPECT_EQ(InstanteServidor(), QDateTime(QDate(2026, 3, 5), QTime(12, 0, 7), QTimeZone::utc()));
  const MomentoServidor manaus = AgoraServidor(nullptr, QTimeZone("America/Manaus"));
  EXPECT_TRUE(manaus.DoServidor);
  EXPECT_EQ(manaus.DataHoraTexto, QStringLiteral("05/03/2026 08:00:07"));
  // No server: this computer's clock, said so.
  TZConnection fora;
  fora.SetHostName(QStringLiteral("127.0.0.1"));
  fora.SetPort(1);
  kv::teste::RoteiroDialogos roteiro;
  const MomentoServidor c = AgoraServidor(&fora);
  EXPECT_FALSE(c.DoServidor);
  EXPECT_EQ(c.DataTexto, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(Servidor, InformacoesDoBanco) {
  AmbienteBanco amb;
  amb.executa(QStringLiteral("create table %1.item (recno int)").arg(amb.banco()));
  amb.executa(QStringLiteral("insert into %1.item values (1),(2),(3)").arg(amb.banco()));
  TZConnection& rede = amb.db().Rede;
  EXPECT_EQ(PegaInformacaoBanco(&rede, QStringLiteral("VERSAO")), amb.valor(QStringLiteral("select version()")));
  EXPECT_EQ(PegaInformacaoBanco(&rede, QStringLiteral("contagem"), QStringLiteral("from item")), QStringLiteral("3"));
  EXPECT_EQ(PegaInformacaoBanco(&rede, QStringLiteral("data")).size(), 19);
  TZConnection copia;
  CopiaConexaoRede(&copia);
  EXPECT_EQ(copia.Database(), amb.banco());
  copia.Connect();
  EXPECT_TRUE(copia.Connected());
}

TEST(Servidor, NomeEEnderecoDesteMicro) {
  NomeComputador.clear();
  IpDesteMicro.clear();
  PegaNomeMaquina();
  EXPECT_FALSE(NomeComputador.isEmpty());
  EXPECT_EQ(IpDesteMicro.count(u'.'), 3) << IpDesteMicro.toStdString();
}

namespace {
// The first column of the first row of a select run on the connection.
QString valorNa(TZConnection& c, const QString& sql) {
  TZQuery q(&c);
  q.SQL.Add(sql);
  q.Open();
  return q.Fields(0)->AsString();
}
}  // namespace

// The sessions of the program's connections work in the shop's zone: the server (in
// UTC) answers its local clock and dates in the zone of the workstation's company's
// state, or the one the workstation's INI names; a change of company moves the live
// connections, the copies of Rede and the test's own connections with them.
TEST(Servidor, AsConexoesTrabalhamNoFusoDaLoja) {
  AmbienteBanco amb;
  kvtest::GuardaGlobal estado(EstadoEmpresa);
  amb.executa(
      QStringLiteral("create table %1.empresa (descricao varchar(60), siglaestado varchar(2))").arg(amb.banco()));
  amb.executa(QStringLiteral("insert into %1.empresa values ('SUL','SP'),('NORTE','AM'),('ACRE','AC'),('SEM','')")
                  .arg(amb.banco()));
  // The server itself runs in UTC.
  st_mysql* propria = kvtest::conectaServidor(amb.banco());
  EXPECT_EQ(kvtest::valorSql(propria, QStringLiteral("select timestampdiff(minute,utc_timestamp(),now())")), "0");
  mysql_close(propria);

  TZConnection& rede = amb.db().Rede;
  rede.Connect();
  EstadoEmpresa = QStringLiteral("RORAIMA");  // the configured state, for a company without one
  const struct {
    const char* empresa;
    const char* ini;  // [Geral] FusoHorario; null: no INI
    const char* deslocamento;
    const char* local;  // at 01:30:00 UTC of 15/12/2026
  } casos[] = {
      {"SUL", nullptr, "-03:00", "14/12/2026 22:30:00"},
      {"NORTE", nullptr, "-04:00", "14/12/2026 21:30:00"},
      {"ACRE", nullptr, "-05:00", "14/12/2026 20:30:00"},
      {"SEM", nullptr, "-04:00", "14/12/2026 21:30:00"},
      {"SUL", "America/Noronha", "-02:00", "14/12/2026 23:30:00"},
      {"SUL", "+01:00", "+01:00", "15/12/2026 02:30:00"},
      {"SUL", "Lua/Crescente", "-03:00", "14/12/2026 22:30:00"},  // no zone: the state's
      {"SUL", "+14:00", "", "15/12/2026 01:30:00"},               // beyond what the server takes: its own zone
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + " " + (c.ini ? c.ini : "-"));
    QFile::remove(ArquivoIniPrograma());
    if (c.ini) amb.escreve(ArquivoIniPrograma().section(u'/', -1), {"[Geral]", QStringLiteral("FusoHorario=") + c.ini});
    DefineEmpresaLogada(QString::fromLatin1(c.empresa));
    EXPECT_EQ(rede.DeslocamentoSessao(), c.deslocamento);
    TZQuery relogio(&rede);
    relogio.SQL.Add(QStringLiteral("set timestamp=1797298200"));  // 2026-12-15 01:30:00 UTC
    relogio.ExecSQL();
    const MomentoServidor agora = AgoraServidor();
    EXPECT_TRUE(agora.DoServidor);
    EXPECT_EQ(agora.DataHoraTexto, c.local);
    EXPECT_EQ(valorNa(rede, QStringLiteral("select date_format(curdate(),'%d/%m/%Y')")), agora.DataTexto);
    // The instant itself does not move.
    EXPECT_EQ(InstanteServidor(), QDateTime(QDate(2026, 12, 15), QTime(1, 30), QTimeZone::utc()));
    // The other connections of the module, a copy of Rede and the test's own.
    EXPECT_EQ(amb.db().Local.DeslocamentoSessao(), c.deslocamento);
    TZConnection copia;
    CopiaConexaoRede(&copia);
    const QString sessao = *c.deslocamento ? QString::fromLatin1(c.deslocamento) : QStringLiteral("+00:00");
    EXPECT_EQ(valorNa(copia, QStringLiteral("select @@time_zone")), sessao);
    EXPECT_EQ(amb.valor(QStringLiteral("select @@time_zone")), sessao);
    // The clock of the screens and the printed reports: this computer's, in the zone.
    const QString fuso = *c.deslocamento ? QString::fromLatin1(c.deslocamento) : QStringLiteral("+14:00");
    EXPECT_EQ(kvfiscal::DeslocamentoNoFuso(RelogioDaLoja()), fuso);
    EXPECT_EQ(kvfiscal::DeslocamentoNoFuso(AgoraNaLoja()), fuso);
  }
  // A connection without a zone goes back to the server's.
  rede.SetFusoHorario(QTimeZone());
  EXPECT_EQ(valorNa(rede, QStringLiteral("select timestampdiff(minute,utc_timestamp(),now())")), "0");
}
