// The server's clock as the program's clock, and the server information.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvAmbienteBanco.h"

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
