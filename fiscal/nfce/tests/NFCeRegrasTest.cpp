// The NFC-e screen's rules without a database: the list statement of the filter,
// the picture of a state, the status bar texts, the item tax-code questions and
// the checks of references and XML download parties.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fiscal/nfce/NFCeInutilizacao.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/tests/KvTesteQString.h"

namespace {

using namespace nfcetela;

TEST(NFCeRegrasTest, TipoDoLogradouroNoEnderecoDoDestinatario) {
  const struct {
    const char *tipo, *endereco, *xLgr;
  } casos[] = {{"Rua", "VERGUEIRO", "Rua VERGUEIRO"},       {"RUA", "Rua Vergueiro", "Rua Vergueiro"},
               {" Av. ", "Paulista  1000", "Av. Paulista 1000"}, {"", "Rua das Palmeiras", "Rua das Palmeiras"},
               {"Rua", "", ""},                             {"Rua", "Ruano Prado", "Rua Ruano Prado"}};
  for (const auto& c : casos)
    EXPECT_EQ(nfcetela::LogradouroDestinatario(QString::fromUtf8(c.tipo), QString::fromUtf8(c.endereco)),
              QString::fromUtf8(c.xLgr))
        << c.tipo << '|' << c.endereco;
}

// The month of issue of a paper or producer note goes as AAMM however the
// page asked it ("mm/aa" on the note panel, AAMM on the producer's); what
// names no month is refused by the note's number.
TEST(NFCeRegrasTest, MesDeEmissaoDaNotaReferenciada) {
  const struct {
    const char *mes, *aamm;
  } casos[] = {{"03/24", "2403"}, {"3/24", "2403"},  {"03/2024", "2403"}, {" 12-23 ", "2312"}, {"2403", "2403"},
               {"13/24", ""},     {"00/24", ""},     {"0324", ""},        {"", ""},           {"março", ""},
               {"03/245", ""},    {"2400", ""}};
  for (const auto& c : casos)
    for (const bool produtor : {false, true}) {
      const NotaPapelReferenciada r =
          produtor ? NotaProdutorDaReferencia(QString(), QStringLiteral("1"), QStringLiteral("77"), QString::fromUtf8(c.mes))
                   : NotaPapelDaReferencia(QString(), QStringLiteral("1"), QStringLiteral("77"), QString::fromUtf8(c.mes));
      EXPECT_EQ(r.AAMM, QString::fromUtf8(c.aamm)) << c.mes;
      const QString recusa = *c.aamm ? QString()
                                     : QStringLiteral("[77] tem o mês de emissão [") + QString::fromUtf8(c.mes).trimmed() +
                                           QStringLiteral("], que não é um mês e ano (mm/aa)");
      EXPECT_EQ(r.Recusa.isEmpty(), recusa.isEmpty()) << c.mes << ' ' << r.Recusa.toStdString();
      EXPECT_TRUE(r.Recusa.contains(recusa)) << c.mes << ' ' << r.Recusa.toStdString();
    }
}

// The days of a period of coupons: a day typed in part or no day is refused
// naming its field, where "05/03/202" was the year 202 (every coupon before the
// end) and "/03/2024" no day (no coupon, nothing said); a day whose first place
// was left blank is that day, and a field left wholly empty is no day.
TEST(NFCeRegrasTest, DiasDoPeriodoDosCupons) {
  const char* inicial = ", a data inicial do período não é válida, verifique!";
  const char* final = ", a data final do período não é válida, verifique!";
  const struct {
    const char *Inicio, *Fim, *Recusa, *De, *Ate;
  } casos[] = {
      {"/03/2024", "31/03/2024", inicial, "", ""},
      {"00/03/2024", "31/03/2024", inicial, "", ""},
      {"_5/03/2024", "31/03/2024", inicial, "", ""},
      {"05/03/202", "31/03/2024", inicial, "", ""},
      {"05//2024", "31/03/2024", inicial, "", ""},
      {"01/03/2024", "31/02/2024", final, "2024-03-01", ""},
      {"01/03/2024", "31/03/20 4", final, "2024-03-01", ""},
      {" 5/03/2024", "5/3/2024", "", "2024-03-05", "2024-03-05"},
      {"01/03/24", "31/03/2024", "", "2024-03-01", "2024-03-31"},
      {"  /  /    ", "31/03/2024", "", "-", "2024-03-31"},
      {"", "__/__/____", "", "-", "-"},
  };
  for (const auto& c : casos) {
    QVariant de = QStringLiteral("x"), ate = QStringLiteral("x");
    EXPECT_EQ(DiasDoPeriodoDosCupons(QString::fromUtf8(c.Inicio), QString::fromUtf8(c.Fim), de, ate),
              QString::fromUtf8(c.Recusa))
        << c.Inicio << " a " << c.Fim;
    if (*c.Recusa) continue;
    EXPECT_EQ(de.isNull() ? QStringLiteral("-") : de.toString(), QString::fromUtf8(c.De)) << c.Inicio;
    EXPECT_EQ(ate.isNull() ? QStringLiteral("-") : ate.toString(), QString::fromUtf8(c.Ate)) << c.Fim;
  }
}

TEST(NFCeRegrasTest, CaudaDoFiltro) {
  QString erro;
  FiltroLista vazio;
  vazio.Status.clear();
  EXPECT_EQ(CaudaFiltro(vazio, &erro), QStringLiteral(" where danfe.tiponfcnfe='NFC'"));
  EXPECT_EQ(SqlLista(CaudaFiltro(vazio, &erro)).left(14), QStringLiteral("select danfe.r"));

  // Texts typed with an apostrophe or a backslash are taken as themselves.
  FiltroLista f;
  f.Empresa = QStringLiteral("LOJA");
  f.NotaFiscal = QStringLiteral("12");
  f.Cliente = QStringLiteral("D'AVILA \\ FILHOS");
  EXPECT_EQ(CaudaFiltro(f, &erro),
            QStringLiteral(" where danfe.autorizacao like 'Autorizado%' \n\r and danfe.empresa='LOJA' \n\r and "
                           "danfe.notafiscal like '%12%' \n\r and danfe.cliente like 'D''AVILA \\\\\\\\ FILHOS%' "
                           "\n\r and danfe.tiponfcnfe='NFC'"));
  EXPECT_TRUE(erro.isEmpty());

  // One end of the period alone is refused; both ends join the movements.
  FiltroLista d;
  d.Status.clear();
  d.EmissaoFim = QStringLiteral("31/03/2024 23:59");
  d.EmissaoInicio = QStringLiteral("  /  /       :  ");
  EXPECT_EQ(CaudaFiltro(d, &erro), QString());
  EXPECT_EQ(erro, QString::fromUtf8(MensagemPeriodo));
  erro.clear();
  d.EmissaoInicio = QStringLiteral("01/03/2024 00:00");
  const QString c = CaudaFiltro(d, &erro);
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_TRUE(
      c.contains(QStringLiteral("where ((venda.emissao>='2024-03-01 00:00:00' and "
                                "venda.emissao<'2024-04-01 00:00:00')")))
      << c.toStdString();
  EXPECT_TRUE(c.endsWith(QStringLiteral(")) and danfe.tiponfcnfe='NFC'\r\n"))) << c.toStdString();
  // A day typed in part: its first place blank is the day itself; a day blank or
  // zero in both fields, or a time begun, refuses the list naming its field, never
  // drops the period and lists every note.
  const struct {
    const char *Inicio, *Fim, *Periodo, *Erro;
  } parciais[] = {{" 5/03/2024   :  ", "31/03/2024 23:59", "venda.emissao>='2024-03-05 00:00:00' and "
                   "venda.emissao<'2024-04-01 00:00:00'", nullptr},
                  {"5/03/2024 :", "1/04/2024 :", "venda.emissao>='2024-03-05 00:00:00' and "
                   "venda.emissao<'2024-04-02 00:00:00'", nullptr},
                  {"  /03/2024   :  ", "00/04/2024   :  ", nullptr, "inicial"},
                  {"/03/2024 :", "/04/2024 :", nullptr, "inicial"},
                  {"01/03/2024 1_:__", "31/03/2024 23:59", nullptr, "inicial"},
                  {"01/03/2024 00:00", "_1/04/2024   :  ", nullptr, "final"}};
  for (const auto& p : parciais) {
    SCOPED_TRACE(std::string(p.Inicio) + " - " + p.Fim);
    d.EmissaoInicio = QString::fromLatin1(p.Inicio);
    d.EmissaoFim = QString::fromLatin1(p.Fim);
    erro.clear();
    const QString cauda = CaudaFiltro(d, &erro);
    if (p.Erro) {
      EXPECT_TRUE(cauda.isEmpty()) << cauda.toStdString();
      EXPECT_EQ(erro, QStringLiteral(", a data de emissão %1 informada não é válida, verifique!")
                          .arg(QString::fromLatin1(p.Erro)));
    } else {
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
      EXPECT_TRUE(cauda.contains(QString::fromLatin1(p.Periodo))) << cauda.toStdString();
    }
  }

  // The menu's movement number comes first.
  FiltroLista m;
  m.NumeroMovimento = QStringLiteral("VN-0001");
  EXPECT_TRUE(
      CaudaFiltro(m, &erro).startsWith(QStringLiteral(" where danfe.numero like 'VN-0001%' \n\r and "
                                                      "danfe.autorizacao like")));
}

TEST(NFCeRegrasTest, FiguraEStatusDoComponente) {
  const std::pair<const char*, Figura> casos[] = {
      {"Autorizado", Figura::Emitida},    {"Pendente Autorização", Figura::Pendente},
      {"NFCEOFFLINE", Figura::Pendente},  {"FSDA", Figura::Contingencia},
      {"DPEC", Figura::Contingencia},     {"Cancelada", Figura::Cancelada},
      {"'cancelada'", Figura::Cancelada}, {"Denegada", Figura::Pendente}};
  for (const auto& [status, figura] : casos) EXPECT_EQ(FiguraDoStatus(QString::fromUtf8(status)), figura) << status;
  EXPECT_EQ(LegendaDaFigura(Figura::Pendente), QStringLiteral("Pendente de Autorização"));

  QString texto = QStringLiteral("x"), progresso;
  EXPECT_TRUE(TextoDoStatus(0, &texto, &progresso));
  EXPECT_TRUE(texto.isEmpty());
  EXPECT_TRUE(TextoDoStatus(2, &texto, &progresso));
  EXPECT_EQ(texto, QStringLiteral("Enviando dados da NFe..."));
  EXPECT_EQ(progresso, QStringLiteral("Enviando dados Sefaz. (1)"));
  EXPECT_TRUE(TextoDoStatus(6, &texto, &progresso));
  EXPECT_EQ(texto, QStringLiteral("Enviando pedido de Inutilização..."));
  EXPECT_TRUE(progresso.isEmpty());
  EXPECT_FALSE(TextoDoStatus(42, &texto, &progresso));
}

TEST(NFCeRegrasTest, PerguntasDoCodigoTributario) {
  ItemTributario i;
  i.Cfop = QStringLiteral("1102");
  i.TpNF = QStringLiteral("1");
  i.Cst = QStringLiteral("000");
  QStringList q = PerguntasCodigoTributario(i, QStringLiteral("ana"));
  ASSERT_EQ(q.size(), 1);
  EXPECT_TRUE(
      q[0].startsWith(QStringLiteral("ana, você está utilizando o código [1102] que não é utilizado para "
                                     "documentos de saída.")));
  i.TpNF = QStringLiteral("0");
  EXPECT_TRUE(PerguntasCodigoTributario(i, QStringLiteral("ana")).isEmpty());
  i.Cfop = QStringLiteral("5102");
  EXPECT_TRUE(PerguntasCodigoTributario(i, QStringLiteral("ana"))[0].contains(QStringLiteral("documentos de Entrada")));

  // ST below ICMS with the withheld computation on, and a CST without a rate on an NF-e model.
  i.TpNF = QStringLiteral("1");
  i.Icms = 18;
  i.IcmsSt = 12;
  i.CalcularIcmsRetido = true;
  i.Cst = QStringLiteral("060");
  i.TextoIcms = QStringLiteral("18");
  i.Produto = QStringLiteral("00001");
  i.Modelo65 = false;
  bool foca = false;
  q = PerguntasCodigoTributario(i, QStringLiteral("ana"), &foca);
  ASSERT_EQ(q.size(), 2);
  EXPECT_TRUE(q[0].contains(QStringLiteral("o percentual do ICMS está maior que a do ICMS-ST")));
  EXPECT_EQ(q[1].left(45), QStringLiteral("ana , o produto 00001 está utilizando o CST 0"));
  EXPECT_TRUE(foca);
  i.Modelo65 = true;
  EXPECT_EQ(PerguntasCodigoTributario(i, QStringLiteral("ana"), &foca).size(), 1);
  EXPECT_FALSE(foca);
}

TEST(NFCeRegrasTest, AjudantesDeTexto) {
  QString r = QStringLiteral("antes");
  ExtractBetweenTags(QStringLiteral("<ide><MOD>65</mod></ide>"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), r);
  EXPECT_EQ(r, QStringLiteral("65"));
  r = QStringLiteral("antes");
  ExtractBetweenTags(QStringLiteral("<ide></ide>"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), r);
  EXPECT_EQ(r, QStringLiteral("antes"));
  EXPECT_EQ(NumeroNotaMovimento(4321), QStringLiteral("004321"));
  EXPECT_EQ(NumeroNotaMovimento(2000001), QStringLiteral("2000001"));
  EXPECT_TRUE(SistemaDeCaixa(QStringLiteral("Frente de Caixa"), false));
  EXPECT_FALSE(SistemaDeCaixa(QStringLiteral("Sardeno"), false));
  EXPECT_TRUE(SistemaDeCaixa(QStringLiteral("Sardeno"), true));
  EXPECT_FALSE(SistemaDeCaixa(QString(), true));
}

TEST(NFCeRegrasTest, ReferenciasEPartesDoDownload) {
  QString t = QStringLiteral("12");
  EXPECT_TRUE(FormataNumeroReferencia(t, 3));
  EXPECT_EQ(t, QStringLiteral("012"));
  t = QStringLiteral("1234");
  EXPECT_TRUE(FormataNumeroReferencia(t, 9));
  EXPECT_EQ(t, QStringLiteral("000001234"));
  t = QStringLiteral("12a");
  EXPECT_FALSE(FormataNumeroReferencia(t, 3));
  EXPECT_EQ(t, QStringLiteral("12a"));
  EXPECT_TRUE(ColunasReferencia(QStringLiteral("Cupons Fiscais Vinculado")).contains(QStringLiteral("numcoo as COO")));

  QString d;
  EXPECT_EQ(RecusaAutXml(QStringLiteral("11.222.333/0001-81"), {}, &d), QString());
  EXPECT_EQ(d, QStringLiteral("11222333000181"));
  EXPECT_EQ(RecusaAutXml(QStringLiteral("123.456.789-00"), {}, &d),
            QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!"));
  EXPECT_EQ(RecusaAutXml(QStringLiteral("123"), {}, &d),
            QStringLiteral(", somente CNPJ ou CPF devem ser informados nesse campo!"));
  QStringList dez;
  for (int i = 0; i < 10; ++i) dez << QStringLiteral("11222333000181");
  EXPECT_EQ(RecusaAutXml(QStringLiteral("123.456.789-09"), dez, &d),
            QStringLiteral(", número máximo de 10 registros!"));
  EXPECT_EQ(SiglasUF().size(), 27);
}

TEST(NFCeRegrasTest, ChaveEItemDaRejeicao) {
  const QString off = QStringLiteral("35240311222333000181650010000000019123456789");
  const QString normal = QStringLiteral("35240311222333000181650010000000011123456789");
  struct Caso {
    QString erro, chave;
    int item;
  };
  const Caso casos[] = {
      {QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso [chNFe:%1][nRec:1]").arg(off),
       off, 0},
      {QStringLiteral("539 - REJEICAO: DUPLICIDADE de NF-e com DIFERENCA na Chave de Acesso [chNFe: %1]").arg(off), off,
       0},
      {QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso [chNFe:%1]").arg(normal), {}, 0},
      {QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso [chNFe:%1]").arg(off.left(40)),
       {},
       0},
      {QStringLiteral("Duplicidade de NF-e com diferenca na Chave de Acesso [chNFe:%1]").arg(off), {}, 0},
      {QStringLiteral("Rejeicao: Informado NCM inexistente [nItem:12]"), {}, 12},
      {QStringLiteral("778-Rejeição: Informado NCM inexistente [nItem: 3]"), {}, 3},
      {QStringLiteral("Rejeicao: item [nItem:abc]"), {}, 0},
      {QStringLiteral("Rejeicao: item [nItem:4"), {}, 0},
      {QStringLiteral("Falha na conexao [nItem:2]"), {}, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ChaveDuplicidadeOffline(c.erro), c.chave) << c.erro.toStdString();
    EXPECT_EQ(ItemDaRejeicao(c.erro), c.item) << c.erro.toStdString();
  }
}

// The ICMS of an entry item from its import base: grossed up by the rate unless
// the type is "2", "F" or "8"; the substitution only with a margin and a rate.
TEST(NFCeRegrasTest, IcmsDaImportacaoDeEntrada) {
  struct Caso {
    double total, parcela, ipi, outros;
    const char* tipo;
    double aliquota, mva, reducaoST, aliquotaST;
    double base, icms, baseST, icmsST;
  };
  const Caso casos[] = {
      {10, 10, 0, 0, "1", 18, 0, 0, 0, 24.39, 4.39, 0, 0},  // (10 + 10) / 0.82
      {10, 10, 0, 0, "2", 18, 0, 0, 0, 20, 3.6, 0, 0},      // revenda: no gross-up
      {10, 10, 0, 0, " F", 18, 0, 0, 0, 20, 3.6, 0, 0},
      {10, 6, 2, 6, "1", 18, 0, 0, 0, 29.27, 5.27, 0, 0},        // IPI and the alternative's parcels
      {100, 0, 0, 0, "2", 18, 0.4, 10, 18, 100, 18, 126, 4.68},  // 140 less 10 %, less the own ICMS
      {100, 0, 0, 0, "2", 18, 0.4, 0, 0, 100, 18, 0, 0},         // no substitution rate: no ST
      {10, 0, 0, 0, "1", 100, 0, 0, 0, 0, 0, 0, 0},              // a rate of 100 leaves no base
      // At the cent on the exact amount, half a cent up: 18 % of 2,75 is 0,50
      // and of 2,75 less 2,50 is 0,05 (the double products 0,4949... and
      // 0,0449... gave a cent less).
      {2.75, 0, 0, 0, "2", 18, 0, 0, 0, 2.75, 0.5, 0, 0},
      {2.5, 0, 0, 0, "2", 18, 0.1, 0, 18, 2.5, 0.45, 2.75, 0.05},
  };
  for (const Caso& c : casos) {
    const BaseImportacao r = IcmsImportacao(c.total, c.parcela, c.ipi, c.outros, QString::fromLatin1(c.tipo),
                                            c.aliquota, c.mva, c.reducaoST, c.aliquotaST);
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.total).arg(QLatin1String(c.tipo)).arg(c.mva).toStdString());
    EXPECT_DOUBLE_EQ(r.Base, c.base);
    EXPECT_DOUBLE_EQ(r.Icms, c.icms);
    EXPECT_DOUBLE_EQ(r.BaseST, c.baseST);
    EXPECT_DOUBLE_EQ(r.IcmsST, c.icmsST);
  }
}

// The certificate label and the warning of a certificate within 10 days of its end.
TEST(NFCeRegrasTest, CertificadoERotuloEVencimento) {
  const QDate hoje(2024, 3, 5);
  EXPECT_EQ(TextoCertificado(QStringLiteral("LOJA CENTRO"), QStringLiteral("0A1B"), QStringLiteral("AC Teste"),
                             QDate(2025, 1, 31)),
            QStringLiteral("Razão Social: LOJA CENTRO\r\nSérie Certificado: 0A1B\r\nAC Teste\r\nValidade: 31/01/25"));
  struct Caso {
    QDate validade;
    bool vencendo;
  };
  const Caso casos[] = {{hoje.addDays(5), true},  {hoje.addDays(9), true},    {hoje.addDays(10), false},
                        {hoje.addDays(-1), true}, {hoje.addDays(400), false}, {QDate(), false}};
  for (const Caso& c : casos)
    EXPECT_EQ(CertificadoVencendo(c.validade, hoje), c.vencendo) << c.validade.toString().toStdString();
  EXPECT_EQ(AvisoVencimentoCertificado(QStringLiteral("ana"), QDate(2024, 3, 10)),
            QStringLiteral("ana, Verifique o vencimento do certificado selecionado! O vencimento está para o dia "
                           "10/03/24."));
}

// The answer views show the answer indented, with its own prefixes and
// declarations (a default namespace must not come out as "n1:"); text that is
// not XML is shown as it came.
TEST(NFCeRegrasTest, XmlIndentadoGuardaOsNomes) {
  EXPECT_EQ(XmlFormatado(QStringLiteral("<retConsSit xmlns=\"http://x/mdfe\" versao=\"3.00\"><cStat>100</cStat>"
                                        "<ds:Sig xmlns:ds=\"http://y\" ds:a=\"1\">a &amp; b</ds:Sig></retConsSit>")),
            QStringLiteral("<retConsSit xmlns=\"http://x/mdfe\" versao=\"3.00\">\n    <cStat>100</cStat>\n"
                           "    <ds:Sig xmlns:ds=\"http://y\" ds:a=\"1\">a &amp; b</ds:Sig>\n</retConsSit>"));
  EXPECT_EQ(XmlFormatado(QStringLiteral("falha de conexão <")), QStringLiteral("falha de conexão <"));
}

}  // namespace

// The voiding request's numbers are read the shop's way ("1.234") and go to the
// authority as read; a model or series that is no number is refused, never sent
// as 0.
TEST(NFCeRegrasTest, NumerosDaInutilizacao) {
  using C = nfcetela::CampoInutilizacao;
  struct Caso {
    const char *modelo, *serie, *inicio, *fim;
    C campo;
    int serieLida, inicioLido, fimLido;
  } casos[] = {
      {"65", "1", "1.234", "1.240", C::Nenhum, 1, 1234, 1240},
      {"55", "0", "999", "1.000", C::Nenhum, 0, 999, 1000},
      {"65", "1", "1,5", "2", C::Inicio, 0, 0, 0},
      {"65", "", "1", "2", C::Serie, 0, 0, 0},
      {"65", "1,0", "1", "2", C::Serie, 0, 0, 0},
      {"65", "1.000", "1", "2", C::Serie, 0, 0, 0},
      {"x", "1", "1", "2", C::Modelo, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    nfcetela::PedidoInutilizacao p;
    p.Ano = QStringLiteral("24");
    p.Modelo = QLatin1String(c.modelo);
    p.Serie = QLatin1String(c.serie);
    p.Inicio = QLatin1String(c.inicio);
    p.Fim = QLatin1String(c.fim);
    p.Motivo = QStringLiteral("Numeracao pulada no caixa");
    nfcetela::NumerosInutilizacao n;
    EXPECT_EQ(nfcetela::ConfereInutilizacao(p, &n).Campo, c.campo) << c.serie << ' ' << c.inicio;
    if (c.campo != C::Nenhum) continue;
    EXPECT_EQ(n.Ano, 24);
    EXPECT_EQ(n.Modelo, QString::fromLatin1(c.modelo).toInt());
    EXPECT_EQ(n.Serie, c.serieLida);
    EXPECT_EQ(n.Inicio, c.inicioLido);
    EXPECT_EQ(n.Fim, c.fimLido);
  }
}

// The published tax-burden file is outside input: a row whose rate is no number
// is left out, as one of the wrong shape is, never loaded with a rate of 0.
TEST(NFCeRegrasTest, TabelaIbptaxSemTaxaQueNaoENumero) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("TabelaIBPTaxSP.csv"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
          "vigenciafim;chave;versao;fonte\n"
          "22021000;;0;Agua;13,45;15,45;18,00;0,00;01/01/2024;30/06/2024;X;24.1.A;IBPT\n"
          "22030000;;0;Cerveja;1X,45;15,45;18,00;;01/01/2024;30/06/2024;X;24.1.A;IBPT\n"
          "1.01;;1;Servico;10.5;0;0;5;01/01/2024;30/06/2024;X;24.1.A;IBPT\n");
  f.close();
  nfce::LeitorIBPTax t;
  ASSERT_TRUE(t.Abre(arquivo));
  ASSERT_EQ(t.Registros.size(), 2);
  EXPECT_EQ(t.Registros[0].Codigo, QStringLiteral("22021000"));
  EXPECT_EQ(t.Registros[0].Nacional, 13.45);
  EXPECT_EQ(t.Registros[1].Codigo, QStringLiteral("1.01"));
  EXPECT_EQ(t.Registros[1].Nacional, 10.5);
  EXPECT_EQ(t.Registros[1].Municipal, 5);
}
