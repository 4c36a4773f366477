// The SAT component's value types: the answer line, the status, the folder rules,
// the configuration setters and the binding choice, without a device.
#include <gtest/gtest.h>

#include "fiscal/sat/KvSAT.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

// Feeds literal input to the component's value types and compares each resulting field, so no SAT
// library has to load. The answer line and the status are checked from tables of cases, where a
// fresh object per row keeps one row's values out of the next. The folder, configuration and
// document tests instead change one component step by step, and many expectations rest on the
// setters called before them, so the order of lines inside those tests matters. Refusals are
// expected as EKvSATErro, often with their exact text.
struct CasoResposta {
  const char* texto;
  int sessao, retorno, erro;
  const char* mensagem;
  int sefaz;
  const char* mensagemSefaz;
  int campos;
};

TEST(KvSATResposta, ProcessarLeOsCamposComoODispositivoOsPoe) {
  // The third field counts as the error code only when it is exactly four digits. "1999" gives
  // erro 1999 and moves the message to the fourth field, while "123" stays as the message and
  // leaves erro at 0, with 77 and "msg" as the SEFAZ pair. A line too short for that layout keeps
  // its whole text as the message, and numbers that cannot be read become 0. Just one trailing
  // separator is dropped: "abc|xyz|msg||" still counts four fields.
  const CasoResposta casos[] = {
      {"70412|6000|0000|Emitido com sucesso|0|Autorizado|QkFTRTY0|x", 70412, 6000, 0, "Emitido com sucesso", 0,
       "Autorizado", 8},
      {"123|06001|1999|Codigo invalido|12|Rejeicao", 123, 6001, 1999, "Codigo invalido", 12, "Rejeicao", 6},
      // A final separator adds no empty field: too short for the SEFAZ fields.
      {"5|08000|SAT em operacao|0|", 5, 8000, 0, "5|08000|SAT em operacao|0|", 0, "", 4},
      // Four characters that are not all digits, and three digits: the message starts at field 3.
      {"7|10000|12a4|77|msg", 7, 10000, 0, "12a4", 77, "msg", 5},
      {"7|10000|123|77|msg", 7, 10000, 0, "123", 77, "msg", 5},
      {"sem separador", 0, 0, 0, "sem separador", 0, "", 1},
      {"abc|xyz|msg||", 0, 0, 0, "abc|xyz|msg||", 0, "", 4},
      {"", 0, 0, 0, "", 0, "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    TKvSATResposta r;
    r.Processar(QString::fromUtf8(c.texto));
    EXPECT_EQ(r.numeroSessao, c.sessao);
    EXPECT_EQ(r.codigoDeRetorno, c.retorno);
    EXPECT_EQ(r.codigoDeErro, c.erro);
    EXPECT_EQ(r.mensagemRetorno, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.codigoSEFAZ, c.sefaz);
    EXPECT_EQ(r.mensagemSEFAZ, QString::fromUtf8(c.mensagemSefaz));
    EXPECT_EQ(r.Campos.size(), c.campos);
  }
}

// Builds a status answer already split into fields: 22 fixed ones, the optional "CFe9", then five
// more, so 27 or 28. With the optional field present, everything after it moves one place, which
// is what the reader has to detect from the count.
QStringList respostaStatus(bool comListaFinal, const QString& estado) {
  QStringList c{"1",     "10000", "0000",      "Resposta com Sucesso.", "",      "900004019", "IPFIX",
                "10.0.0.5", "00:11:22:33:44:55", "255.0.0.0", "10.0.0.1", "8.8.8.8", "8.8.4.4", "NAO_CONECTADO",
                "medio", "4 Gbytes", "26 Mbytes", "20240305101112", "01.00.00", "0.08", "CFe1", "CFe0"};
  if (comListaFinal) c << "CFe9";
  // The "xx" stands where the minutes go, so this date is expected as 09:00:00, the same moment as
  // the field before it.
  c << "20240305090000" << "2024030509xx00" << "20240101000000" << "20290101000000" << estado;
  return c;
}

TEST(KvSATStatus, VinteESeteOuVinteEOitoCamposEEstadoPorNumeroOuTexto) {
  struct Caso {
    bool listaFinal;
    const char* estado;
    // One row gives the state as a number, one as text in lower case, and the last holds a text
    // that matches no state and falls back to eoDesbloqueado.
    TSATEstadoOperacao esperado;
  } casos[] = {{true, "2", eoBloqueioContribuinte}, {false, "bloqueio_sefaz", eoBloqueioSEFAZ},
               {false, "OUTRO", eoDesbloqueado}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    TKvSATStatus s;
    TRede rede;
    const QStringList campos = respostaStatus(c.listaFinal, QString::fromLatin1(c.estado));
    // Guards the helper itself: a wrong count here would make every later expectation misleading,
    // so the test stops.
    ASSERT_EQ(campos.size(), c.listaFinal ? 28 : 27);
    KvSATLerStatusOperacional(campos, s, rede);
    EXPECT_EQ(s.NSERIE, "900004019");
    EXPECT_EQ(rede.tipoLan, lanIPFIX);
    EXPECT_EQ(rede.lanIP, "10.0.0.5");
    EXPECT_EQ(rede.lanDNS2, "8.8.4.4");
    EXPECT_EQ(s.STATUS_LAN, slNaoConectado);
    EXPECT_EQ(s.NIVEL_BATERIA, nbMedio);
    EXPECT_EQ(s.LISTA_FINAL, c.listaFinal ? "CFe9" : "");
    EXPECT_DOUBLE_EQ(s.DH_ATUAL, kvfiscal::CodificarDataHora(2024, 3, 5, 10, 11, 12));
    EXPECT_DOUBLE_EQ(s.DH_CFe, kvfiscal::CodificarDataHora(2024, 3, 5, 9, 0, 0));
    EXPECT_DOUBLE_EQ(s.DH_ULTIMA, kvfiscal::CodificarDataHora(2024, 3, 5, 9, 0, 0)) << "an unreadable part reads 0";
    EXPECT_DOUBLE_EQ(s.CERT_VENCIMENTO, kvfiscal::CodificarDataHora(2029, 1, 1));
    EXPECT_EQ(s.ESTADO_OPERACAO, c.esperado);
  }
  // A field missing midway raises when reached; what came before stays.
  TKvSATStatus s;
  TRede rede;
  // Keeping 20 fields cuts the answer right after "0.08". The serial number sits at index 5, so it
  // has been stored before the reader reaches the gap and raises.
  EXPECT_THROW(KvSATLerStatusOperacional(respostaStatus(false, "0").mid(0, 20), s, rede), EKvSATErro);
  EXPECT_EQ(s.NSERIE, "900004019");
  EXPECT_EQ(TextoEstadoOperacao(eoBloqueioDesativacao), "BLOQUEIO_DESATIVACAO");
  EXPECT_EQ(TextoNivelBateria(static_cast<TSATNivelBateria>(9)), "");
}

TEST(KvSATConfigArquivos, PastasPorCNPJModeloAnoMesEDia) {
  TKvSAT sat;
  auto& a = sat.ConfigArquivos;
  const TDateTime dia = kvfiscal::CodificarDataHora(2024, 3, 5, 14, 0, 0);
  // The setter trims the blanks and the final slash; CalcPath puts one slash back at the end.
  a.SetPastaCFeVenda(QStringLiteral(" /srv/sat/Vendas/ "));
  EXPECT_EQ(a.PastaCFeVenda(), "/srv/sat/Vendas");
  // With an empty folder argument, CalcPath starts from the sales folder.
  EXPECT_EQ(a.CalcPath(QString(), QString(), dia), "/srv/sat/Vendas/");
  a.SetSepararPorMes(true);
  EXPECT_EQ(a.CalcPath(QStringLiteral("/b"), QString(), dia), "/b/202403/");
  // With the year on as well, "202403" is split into "2024/03".
  a.SepararPorAno = true;
  EXPECT_EQ(a.CalcPath(QStringLiteral("/b"), QString(), dia), "/b/2024/03/");
  a.SetSepararPorDia(true);
  EXPECT_EQ(a.CalcPath(QStringLiteral("/b/"), QString(), dia), "/b/2024/03/05/");
  // Days live inside months: switching the month off also switches the day off, and switching the
  // day on brings the month back.
  a.SetSepararPorMes(false);
  EXPECT_FALSE(a.SepararPorDia());
  a.SetSepararPorDia(true);
  EXPECT_TRUE(a.SepararPorMes());

  // A second component starts with no date folders, so these paths show the CNPJ and model folders
  // alone.
  TKvSAT outro;
  auto& b = outro.ConfigArquivos;
  b.SepararPorCNPJ = true;
  b.SepararPorModelo = true;
  EXPECT_EQ(b.CalcPath(QStringLiteral("/b"), QString(), dia), "/b/CFe/") << "no CNPJ anywhere: no folder";
  // The configured CNPJ is used when the call passes none, reduced to its 14 digits for the folder
  // name.
  outro.Config.emit_CNPJ = QStringLiteral("11.222.333/0001-81");
  EXPECT_EQ(b.CalcPath(QStringLiteral("/b"), QString(), dia), "/b/11222333000181/CFe/");
  QString cnpjVisto;
  // The event receives the folder after the CNPJ and model parts were added and may change it; the
  // closing slash comes after the event, hence "/CFe/extra/".
  outro.OnCalcPath = [&](QString& pasta, const QString& cnpj, TDateTime) {
    cnpjVisto = cnpj;
    pasta += QStringLiteral("/extra");
  };
  EXPECT_EQ(b.CalcPath(QStringLiteral("/b"), QStringLiteral("99.888.777/0001-66"), dia), "/b/99888777000166/CFe/extra/");
  EXPECT_EQ(cnpjVisto, "99888777000166");
  EXPECT_TRUE(b.PastaEnvio().endsWith(QStringLiteral("/Enviado")));
}

TEST(KvSATConfig, PaginaDeCodigoNomeDaBibliotecaEModelo) {
  TKvSAT sat;
  sat.Config.PaginaDeCodigo = 1252;
  // Switching UTF-8 off leaves a code page that is not UTF-8 alone, so 1252 survives; coming from
  // 65001 it drops to 0.
  sat.Config.SetEhUTF8(false);
  EXPECT_EQ(sat.Config.PaginaDeCodigo, 1252);
  sat.Config.SetEhUTF8(true);
  EXPECT_EQ(sat.Config.PaginaDeCodigo, 65001);
  sat.Config.SetEhUTF8(false);
  EXPECT_EQ(sat.Config.PaginaDeCodigo, 0);

  const struct {
    const char* escrito;
    const char* guardado;
  } nomes[] = {{"/opt/sat/", "/opt/sat/libsat.so"},
               {"", "libsat.so"},
               {"  /opt/sat/libfabricante.so ", "/opt/sat/libfabricante.so"},
               {"C:\\SAT\\", "C:\\SAT\\libsat.so"},
               {"libfabricante.so", "libfabricante.so"}};
  for (const auto& n : nomes) {
    TKvSAT s;
    // A different name goes in first, so the empty one must bring back the default instead of
    // merely leaving it there.
    s.SetNomeDLL(QStringLiteral("x"));
    s.SetNomeDLL(QString::fromUtf8(n.escrito));
    EXPECT_EQ(s.NomeDLL(), QString::fromUtf8(n.guardado)) << n.escrito;
  }

  // Without a model nothing starts; every command of the plain binding is refused.
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the text and throws again, so that EXPECT_THROW outside still
          // sees the exception.
          sat.Inicializar();
        } catch (const EKvSATErro& e) {
          EXPECT_EQ(e.mensagem(), "Modelo de SAT não definido");
          throw;
        }
      },
      EKvSATErro);
  TKvSATClass semModelo(&sat);
  try {
    semModelo.ConsultarSAT();
    ADD_FAILURE();
  } catch (const EKvSATErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Procedure: ConsultarSAT \r\n não implementada para o SAT: Não Definido"));
    EXPECT_FALSE(e.mensagem().contains("http"));
  }
  EXPECT_THROW(TKvSATClass(nullptr), EKvSATErro);
  try {
    sat.SetModelo(mfe_Integrador_XML);
    ADD_FAILURE();
  } catch (const EKvSATErro& e) {
    EXPECT_EQ(e.mensagem(), "Componente KvIntegrador não atribuido a KvSAT");
  }
  // The refused model was not kept: the component still has none.
  EXPECT_EQ(sat.Modelo(), satNenhum);
}

TEST(KvSATDocumentos, InicializaCFeECancelamentoDoCFe) {
  TKvSAT sat;
  sat.Config.ide_CNPJ = QStringLiteral("16716114000172");
  sat.Config.ide_numeroCaixa = 3;
  sat.Config.emit_CNPJ = QStringLiteral("11222333000181");
  sat.Config.emit_IE = QStringLiteral("111111111111");
  sat.Config.infCFe_versaoDadosEnt = 0.08;
  // A leftover from an earlier document, which InicializaCFe must clear.
  sat.CFe.Dest.CNPJCPF = QStringLiteral("sobra");
  sat.InicializaCFe();
  EXPECT_EQ(sat.CFe.Ide.mod, 59);
  EXPECT_EQ(sat.CFe.Ide.signAC, "") << "no OnGetsignAC";
  EXPECT_EQ(sat.CFe.Dest.CNPJCPF, "");
  EXPECT_EQ(sat.CFe.Ide.numeroCaixa, 3);
  EXPECT_DOUBLE_EQ(double(sat.CFe.infCFe.versaoDadosEnt), 0.08);

  sat.CFe.infCFe.Id = QStringLiteral("35240311222333000181599000040190000011234567");
  sat.CFe.Ide.DataHora = kvfiscal::CodificarDataHora(2024, 3, 5, 14, 0, 0);
  sat.CFe.Dest.CNPJCPF = QStringLiteral("11144477735");
  sat.CFe2CFeCanc();
  // The cancellation refers to the sale by its 44-digit key with "CFe" put in front.
  EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, "CFe35240311222333000181599000040190000011234567");
  EXPECT_DOUBLE_EQ(sat.CFeCanc.infCFe.DataHora, sat.CFe.Ide.DataHora);
  EXPECT_EQ(sat.CFeCanc.Ide.numeroCaixa, 3);
  EXPECT_EQ(sat.CFeCanc.Dest.CNPJCPF, "11144477735");

  // A key that is no access key never names a file.
  sat.CFe.infCFe.Id = QStringLiteral("../../etc/passwd");
  EXPECT_THROW(sat.NomeArquivoCFe(QStringLiteral("/tmp")), EKvSATErro);
  EXPECT_THROW(sat.ImprimirExtrato(), EKvSATErro) << "no extract layout";
}

}  // namespace
