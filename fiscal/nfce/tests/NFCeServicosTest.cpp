// The NFC-e screen's services on the test server and the local test authority:
// the status query and its messages (a secure-channel failure names the failed
// check and never suggests weakening the connection), the reprint of a stored
// note and the export of the listed notes' XML files for the accountant.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "stock/EstMovFiscalRegras.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

using namespace kvtest::nfce;
using nfcetela::FluxoNFCe;

namespace {

class ServicosNFCe : public NFCe {};

TEST_F(ServicosNFCe, StatusDoServicoResponde107ESoAvisaQuandoClicado) {
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  const auto r = nfcetela::ConsultaStatusSefaz(f, true);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.cStat, 107);
  EXPECT_TRUE(r.Retorno.contains(QLatin1String("<cStat>107</cStat>"))) << r.Retorno.toStdString();
  EXPECT_EQ(f.Respostas, r.Retorno);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Atenção");
  EXPECT_EQ(p.roteiro.mensagens()[0].corFonte, clYellow);
  EXPECT_FALSE(p.roteiro.mensagens()[0].texto.isEmpty());

  p.roteiro.limpa();
  EXPECT_EQ(nfcetela::ConsultaStatusSefaz(f, false).cStat, 107);
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

TEST_F(ServicosNFCe, FalhaDoCanalSeguroMostraAVerificacaoEAAjudaSemEnfraquecerOTls) {
  // Another authority's CA: the server's chain check fails.
  ImplantacaoNFCe.ArquivoCANFCe = kvtest::certificadosTeste().arquivo(QStringLiteral("outraca.crt"));
  FluxoNFCe fl;
  fl.Empresa = QStringLiteral("LOJA");
  const auto r = nfcetela::ConsultaStatusSefaz(fl, false);
  EXPECT_FALSE(r.Ok);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  const auto& m = p.roteiro.mensagens()[0];
  EXPECT_EQ(m.titulo, "ERRO");
  EXPECT_EQ(m.corFonte, clRed);
  EXPECT_TRUE(m.texto.startsWith(QLatin1String("ana, erro ao consultar: "))) << m.texto.toStdString();
  EXPECT_TRUE(m.texto.contains(QLatin1String("data, a hora")));
  EXPECT_FALSE(m.texto.contains(QLatin1String("SSL 2.0")));
  EXPECT_FALSE(m.texto.toLower().contains(QLatin1String("desmarque")));

  // Any other error is shown as it is.
  ImplantacaoNFCe.ArquivoCANFCe = aut->arquivoCA();
  aut->para();
  p.roteiro.limpa();
  EXPECT_FALSE(nfcetela::ConsultaStatusSefaz(fl, true).Ok);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Atenção");
  EXPECT_FALSE(p.roteiro.mensagens()[0].texto.contains(QLatin1String("erro ao consultar")));
}

TEST_F(ServicosNFCe, ReimprimeANotaGuardadaPerguntandoPelaPendente) {
  const QString numero = venda(211, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  ASSERT_EQ(trabalhos().size(), 1);
  p.roteiro.limpa();
  // Without a company given, the note is the workstation's company's.
  kvtest::GuardaEmpresa empresa;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  FluxoNFCe f;
  EXPECT_TRUE(nfcetela::ImprimeDanfeMovimento(f, QStringLiteral("LOJA"), numero));
  EXPECT_EQ(trabalhos().size(), 2);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_FALSE(DanfeNFCe().MostraPreview);

  // A pending note asks: "NAO" prints nothing, "SIM" prints.
  p.executa("update danfe set autorizacao='Pendente Autorização'");
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(nfcetela::ImprimeDanfeMovimento(f, QString(), numero));
  EXPECT_EQ(trabalhos().size(), 2);
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(nfcetela::ImprimeDanfeMovimento(f, QString(), numero));
  EXPECT_EQ(trabalhos().size(), 3);
  ASSERT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_EQ(p.roteiro.textos()[0],
            "ana, o danfe selecionando possivelmente está sem autorização, deseja realmente imprimir ?");

  // "Cancelada" prints at once; a movement without a stored note is told.
  p.executa("update danfe set autorizacao='Cancelada'");
  p.roteiro.limpa();
  EXPECT_TRUE(nfcetela::ImprimeDanfeMovimento(f, QString(), numero));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // Another company's note of the same number is not this one's.
  p.executa("insert into danfe (empresa,numero,tiponfcnfe,xmlx,danfe,autorizacao) select 'FILIAL','VN-99999999/a0',"
            "tiponfcnfe,xmlx,danfe,autorizacao from danfe where numero='" + numero + "'");
  EXPECT_FALSE(nfcetela::ImprimeDanfeMovimento(f, QString(), QStringLiteral("VN-99999999/a0")));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, para imprimir envie a Nota Fiscal."});
}

// Opening the NFC-e on a sale without a fiscal number: the number its stored
// note has is written padded to six digits and handed on padded to eight; a
// letter after the sale's own digits stays at the end.
TEST_F(ServicosNFCe, NumeroDaNotaGuardadaEntraComZeros) {
  const QString numero = venda(212, QStringLiteral("DINHEIRO"));
  p.executa(QString("update venda set nf='' where numero='%1'").arg(numero));
  p.executa(QString("delete from danfe where numero='%1'").arg(numero));
  p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe) values ('LOJA','%1','77','NFC')")
                .arg(numero));
  const nfcetela::AberturaNFCeVenda a = nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
  EXPECT_EQ(a.NotaFiscal, QStringLiteral("00000077"));
  EXPECT_EQ(p.valor(QString("select nf from venda where numero='%1'").arg(numero)), QStringLiteral("000077"));
  p.executa(QString("update venda set nf='12/3A' where numero='%1'").arg(numero));
  EXPECT_EQ(nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString()).NotaFiscal,
            QStringLiteral("00000123A"));
  p.roteiro.limpa();
}

// A movement whose first note the authority did not authorise (its register
// row left pending, no XML kept) and whose next, one number on, was
// authorised: opening it on the screen wrote the first note's number into the
// movement over its note's and refused it as tied to an XML of no model; the
// opening of the movement with no number gave it the first note's number. The
// authorised note's number and model hold in both.
TEST_F(ServicosNFCe, NumeroDaNotaAutorizadaNaoODaNotaAnteriorRecusada) {
  const QString numero = venda(216, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  ASSERT_EQ(p.valor(QString("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  // The authorised note is number 2, the one before it number 1.
  const QString nf = QStringLiteral("000002"), anterior = QStringLiteral("00000001");
  p.executa(QString("update venda set nf='%1' where numero='%2'").arg(nf, numero));
  p.executa("update danfe set notafiscal='00000002'");
  notaAnteriorSemAutorizacao(numero, QStringLiteral("Pendente Autorização"), anterior);
  p.roteiro.limpa();
  {
    FluxoNFCe f;
    f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                        QStringLiteral("codigo"), false, QString());
    EXPECT_EQ(p.roteiro.textos(), QStringList{});
  }
  EXPECT_EQ(p.valor(QString("select nf from venda where numero='%1'").arg(numero)), nf);
  p.executa(QString("update venda set nf='' where numero='%1'").arg(numero));
  EXPECT_EQ(nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString()).NotaFiscal,
            CompletaZeros(nf.toLongLong(), 8));
  EXPECT_EQ(p.valor(QString("select nf from venda where numero='%1'").arg(numero)), nf);
  p.roteiro.limpa();
}

// Two workstations opening the NFC-e of a sale without a fiscal number: "12"
// gives the sale a number while "a0", which read it still empty, writes its
// stored note's; the number "12" stored stays and is the one the opening shows.
TEST_F(ServicosNFCe, NumeroDadoNoutraEstacaoDuranteAAberturaFica) {
  const QString numero = venda(215, QStringLiteral("DINHEIRO"));
  p.executa(QString("update venda set nf='' where numero='%1'").arg(numero));
  p.executa(QString("delete from danfe where numero='%1'").arg(numero));
  p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe) values ('LOJA','%1','77','NFC')")
                .arg(numero));
  kvtest::DuasEstacoes estacoes(p.amb);
  nfcetela::AberturaNFCeVenda a;
  EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar(
      {QString("update venda set nf='000999' where numero='%1' and empresa='LOJA'").arg(numero)},
      QStringLiteral("set nf="),
      [&] { a = nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString()); }));
  EXPECT_EQ(p.valor(QString("select nf from venda where numero='%1'").arg(numero)), QStringLiteral("000999"));
  EXPECT_EQ(a.NotaFiscal, movfiscal::NumeroFiscal(QStringLiteral("000999")));
  p.roteiro.limpa();
}

// The register row of the sale's NF-e (a note of another model, cancelled with
// the sale kept) is no NFC-e of it: opening the NFC-e leaves the sale without a
// number, so the note draws its own instead of going out with the NF-e's.
TEST_F(ServicosNFCe, NotaDeOutroModeloNaoNumeraAVenda) {
  const QString numero = venda(213, QStringLiteral("DINHEIRO"));
  p.executa(QString("update venda set nf='' where numero='%1'").arg(numero));
  p.executa(QString("delete from danfe where numero='%1'").arg(numero));
  p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values "
                    "('LOJA','%1','555','NFE','Cancelada')")
                .arg(numero));
  nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
  EXPECT_EQ(p.valor(QString("select coalesce(nf,'') from venda where numero='%1'").arg(numero)), QString());
  p.roteiro.limpa();
}

// Opening the NFC-e on a sale gives its lines the product's tax data as the
// register holds it now only while the sale has no note, its note still waits
// for the authority (built again when sent) or its number was voided: the
// lines of a sale whose note is issued (authorised, offline, cancelled; an
// NF-e too) keep the rate and tax code their note carries.
TEST_F(ServicosNFCe, AberturaSoAjustaOsItensDeVendaSemNotaEmitida) {
  struct Caso {
    const char* tipo;
    const char* autorizacao;  // nullptr: no register row
    bool ajusta;
  };
  const Caso casos[] = {{"NFC", nullptr, true},         {"NFC", "Pendente Autorização", true},
                        {"NFC", "Autorizado", false},   {"NFC", "NFCEOFFLINE", false},
                        {"NFC", "Cancelada", false},    {"NFC", "Inutilizada", true},
                        {"NFE", "Autorizado", false}};
  int n = 220;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + (c.autorizacao ? c.autorizacao : "(sem registro)"));
    p.executa("update estoque set tributaria='000',icms=18,reducaobase=0");
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QString("delete from danfe where numero='%1'").arg(numero));
    if (c.autorizacao)
      p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,danfe) values "
                        "('LOJA','%1','00000055','%2','%3','3524-nfe')")
                    .arg(numero, QLatin1String(c.tipo), QString::fromUtf8(c.autorizacao)));
    // The product's tax data changed after the sale.
    p.executa("delete from tributo where codigo='060'");
    p.executa("update estoque set tributaria='060',icms=0,reducaobase=10 where codigo='0001'");
    nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
    const QString linha = p.valor(QString("select concat(sittrib,'|',round(coalesce(icms,0)),'|',"
                                          "round(coalesce(reducaobase,0))) from vendadet where numero='%1' and "
                                          "codigo='0001'")
                                      .arg(numero));
    EXPECT_EQ(linha, c.ajusta ? QStringLiteral("060|0|10") : QStringLiteral("000|18|0"));
    p.roteiro.limpa();
  }
}

// A tax code the store has no row of takes the code's first row written,
// another store's (ZETA's 7 %, written before ALFA's 12 %), where the code's
// index, listing the stores by name, gave ALFA's.
TEST_F(ServicosNFCe, AberturaTomaOPrimeiroTributoGravadoDeOutraLoja) {
  const QString numero = venda(260, QStringLiteral("DINHEIRO"));
  p.executa("delete from tributo where codigo='060'");
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('ZETA','060',7,0)");
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('ALFA','060',12,0)");
  p.executa("update estoque set tributaria='060',icms=18,reducaobase=0 where codigo='0001'");
  nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
  EXPECT_EQ(p.valor(QString("select concat(sittrib,'|',round(coalesce(icms,0))) from vendadet where numero='%1' and "
                            "codigo='0001'")
                        .arg(numero)),
            "060|7");
  p.executa("delete from tributo where codigo='060'");
  p.roteiro.limpa();
}

// Opening the NFC-e screen on a sale whose note is issued (to print it again)
// leaves the ICMS its note states on the sale's items and header, through the
// readiness check and the screen's load alike; while its note still waits for
// the authority the values are worked out again.
TEST_F(ServicosNFCe, AberturaDeNotaEmitidaNaoRecalculaOIcmsDaVenda) {
  struct Caso {
    const char* autorizacao;
    bool fica;
  } casos[] = {{"Pendente Autorização", false}, {"Autorizado", true}, {"NFCEOFFLINE", true}};
  int n = 240;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.autorizacao);
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QString("update venda set ValorBCIcms=55.5,ValorIcms=9.99,nf='000057',modelo='65',serie='1' where "
                      "numero='%1'")
                  .arg(numero));
    p.executa(QString("update vendadet set ValorBCIcms=27.75,ValorIcms=4.99 where numero='%1'").arg(numero));
    p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,danfe,xmlx) values "
                      "('LOJA','%1','00000057','NFC','%2','3524-nfce','<ide><mod>65</mod></ide>')")
                  .arg(numero, QString::fromUtf8(c.autorizacao)));
    const QString icms =
        QStringLiteral("select concat(round(ValorBCIcms,2),'|',round(ValorIcms,2)) from %1 where numero='%2'");
    nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("venda"), numero)) == QStringList{QStringLiteral("55.50|9.99")},
              c.fica);
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("vendadet"), numero)) ==
                  (QStringList{QStringLiteral("27.75|4.99"), QStringLiteral("27.75|4.99")}),
              c.fica);
    // The screen's load on its own.
    p.executa(QString("update venda set ValorBCIcms=55.5,ValorIcms=9.99 where numero='%1'").arg(numero));
    p.executa(QString("update vendadet set ValorBCIcms=27.75,ValorIcms=4.99 where numero='%1'").arg(numero));
    nfcetela::FluxoNFCe fluxo;
    fluxo.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                            QStringLiteral("codigo"), false, QString());
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("venda"), numero)) == QStringList{QStringLiteral("55.50|9.99")},
              c.fica);
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("vendadet"), numero)) ==
                  (QStringList{QStringLiteral("27.75|4.99"), QStringLiteral("27.75|4.99")}),
              c.fica);
    p.roteiro.limpa();
  }
}

// Every road that reads a stored movement by its number finds it in the same
// table: the till's dialog, the NFC-e screen and the generation as the
// movement screen's button (given no table). A DAV lives among the service
// orders; the button looked for it among the sales and opened the note with no
// customer, its stored note's number written nowhere.
TEST_F(ServicosNFCe, TabelaDoMovimentoIgualEmTodosOsCaminhos) {
  const std::pair<const char*, const char*> casos[] = {
      {"VN-00000031/a0", "venda"}, {"OS-00000032/a0", "os"},     {"DAV0000000033", "os"},
      {"OR-00000034/a0", "venda"}, {"CV-00000035", "venda"}, {"OP-00000036/26", "venda"}};
  for (const auto& [numeroC, tabelaC] : casos) {
    SCOPED_TRACE(numeroC);
    const QString numero = QLatin1String(numeroC), tabela = QLatin1String(tabelaC);
    EXPECT_EQ(cxnotafiscal::TabelaDoMovimento(numero), tabela);
    EXPECT_EQ(nfce::tabelaDe(numero), tabela);
    p.executa(QStringLiteral("insert into %1 (empresa,numero,nf,cliente,natureza) values ('LOJA','%2','','MARIA',"
                             "'5102')")
                  .arg(tabela, numero));
    p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe) values ('LOJA','%1','88','NFC')")
                  .arg(numero));
    const nfcetela::AberturaNFCeVenda a = nfcetela::PreparaAberturaNFCeVenda(numero, QStringLiteral("LOJA"), QString());
    EXPECT_EQ(a.Cliente, QStringLiteral("MARIA"));
    EXPECT_EQ(a.NotaFiscal, QStringLiteral("00000088"));
    EXPECT_EQ(p.valor(QStringLiteral("select nf from %1 where numero='%2'").arg(tabela, numero)),
              QStringLiteral("000088"));
    p.roteiro.limpa();
  }
}

// A DAV lives in the service orders' table: the number of its stored note goes
// on its own row, not on the sale that happens to have the same record number.
TEST_F(ServicosNFCe, NumeroDaNotaDoDavVaiParaOProprioMovimento) {
  const QString venda = this->venda(214, QStringLiteral("DINHEIRO"));
  p.executa(QString("update venda set nf='000001' where numero='%1'").arg(venda));
  const QString recno = p.valor(QString("select recno from venda where numero='%1'").arg(venda));
  const QString dav = QStringLiteral("DAV-00000001/01");
  p.executa(QString("delete from os where recno=%1 or numero='%2'").arg(recno, dav));
  p.executa(QString("insert into os (recno,empresa,numero,nf,cliente) values (%1,'LOJA','%2','','MARIA')").arg(recno, dav));
  p.executa(QString("delete from danfe where numero='%1'").arg(dav));
  p.executa(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe) values ('LOJA','%1','88','NFC')").arg(dav));
  EXPECT_EQ(nfcetela::PreparaAberturaNFCeVenda(dav, QStringLiteral("LOJA"), QStringLiteral("os")).NotaFiscal,
            QStringLiteral("00000088"));
  EXPECT_EQ(p.valor(QString("select nf from os where numero='%1'").arg(dav)), QStringLiteral("000088"));
  EXPECT_EQ(p.valor(QString("select nf from venda where numero='%1'").arg(venda)), QStringLiteral("000001"));
  p.roteiro.limpa();
}

TEST(ServicosNFCeRegras, CanalSeguroENomeDoArquivoExportado) {
  EXPECT_TRUE(nfcetela::ErroCanalSeguro(QStringLiteral("Erro 12157 na conexão")));
  EXPECT_TRUE(nfcetela::ErroCanalSeguro(QStringLiteral("no Secure Channel Support")));
  EXPECT_TRUE(nfcetela::ErroCanalSeguro(QStringLiteral("SSL certificate problem: unable to get local issuer")));
  EXPECT_FALSE(nfcetela::ErroCanalSeguro(QStringLiteral("Tempo limite de 5000 ms esgotado")));
  const QString chave = QStringLiteral("35240311222333000181650010000000011000000011");
  EXPECT_EQ(nfcetela::NomeArquivoExportacao(chave + QStringLiteral("-nfe")), chave + QStringLiteral("-nfe.xml"));
  // The register's value as it stands, whatever its suffix.
  EXPECT_EQ(nfcetela::NomeArquivoExportacao(chave), chave + QStringLiteral(".xml"));
  EXPECT_EQ(nfcetela::NomeArquivoExportacao(QStringLiteral("NFe") + chave + QStringLiteral("_can")),
            QStringLiteral("NFe") + chave + QStringLiteral("_can.xml"));
  // A key that tries to leave the folder keeps only its digits.
  EXPECT_EQ(nfcetela::NomeArquivoExportacao(QStringLiteral("../../etc/12")), QStringLiteral("12-nfe.xml"));
  EXPECT_EQ(nfcetela::NomeArquivoExportacao(QStringLiteral("../x")), QString());
}

TEST_F(ServicosNFCe, ExportaOsXmlDaListaPulandoALinhaSemChave) {
  QStringList numeros;
  for (int n : {201, 202, 203}) {
    numeros << venda(n, QStringLiteral("DINHEIRO"));
    GerarNFCe(QStringLiteral("LOJA"), numeros.last(), false);
  }
  ASSERT_EQ(p.valor("select count(*) from danfe where autorizacao='Autorizado'"), "3");
  // One row without a key; another cancelled, exported with its cancellation.
  p.executa(QStringLiteral("update danfe set danfe='' where numero='%1'").arg(numeros[1]));
  p.executa(QStringLiteral("update danfe set xmlx_cancelado='<cancelada/>' where numero='%1'").arg(numeros[2]));
  const QString chave0 = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numeros[0]));
  const QString chave2 = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numeros[2]));
  const QDir pasta(CaminhoPrograma(QStringLiteral("\\xml\\contabilidade")));
  for (const QString& a : pasta.entryList(QDir::Files)) QFile::remove(pasta.filePath(a));

  FluxoNFCe f;
  f.Filtro.Status.clear();
  ASSERT_TRUE(f.Filtra());
  ASSERT_EQ(f.Lista.Quantidade(), 3);
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(nfcetela::ExportaXmlLista(f), 2);
  EXPECT_EQ(pasta.entryList(QDir::Files).size(), 2);
  EXPECT_EQ(lerArquivo(pasta.filePath(chave0 + QStringLiteral("-nfe.xml"))), xmlDe(numeros[0]));
  EXPECT_EQ(lerArquivo(pasta.filePath(chave2 + QStringLiteral("-nfe.xml"))), "<cancelada/>");
  ASSERT_EQ(p.roteiro.mensagens().size(), 2u);
  EXPECT_EQ(p.roteiro.mensagens()[0].texto, "ana, deseja gerar XML de [3] registro(s) selecionado(s) ? ?");
  EXPECT_EQ(p.roteiro.mensagens()[1].titulo, "Sucesso");

  // A note with no XML stored gets no file (an empty one would pass for the
  // note's, replacing the one written above) and is named; with no file
  // written at all the export is told as a failure.
  const QString escrito = xmlDe(numeros[0]);
  p.executa(QStringLiteral("update danfe set xmlx='',xmlx_cancelado='' where numero='%1'").arg(numeros[0]));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(nfcetela::ExportaXmlLista(f), 1);
  EXPECT_EQ(lerArquivo(pasta.filePath(chave0 + QStringLiteral("-nfe.xml"))), escrito);
  const QString nota0 = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numeros[0]));
  ASSERT_EQ(p.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p.roteiro.mensagens()[1].texto.endsWith(QStringLiteral("A nota ") + nota0 +
                                                      QStringLiteral(" não tem o XML gravado e não foi exportada: "
                                                                     "gere o XML dela e exporte de novo !")))
      << p.roteiro.mensagens()[1].texto.toStdString();
  EXPECT_EQ(p.roteiro.mensagens()[1].titulo, "Atenção");
  p.executa(QStringLiteral("update danfe set xmlx='',xmlx_cancelado=''"));
  for (const QString& a : pasta.entryList(QDir::Files)) QFile::remove(pasta.filePath(a));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(nfcetela::ExportaXmlLista(f), 0);
  EXPECT_TRUE(pasta.entryList(QDir::Files).isEmpty());
  ASSERT_EQ(p.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p.roteiro.mensagens()[1].texto.startsWith("ana, nada foi exportado.\r\n\r\nAs notas "))
      << p.roteiro.mensagens()[1].texto.toStdString();
  EXPECT_EQ(p.roteiro.mensagens()[1].tipo, "ERRO");

  // Refused question or empty list: nothing written.
  for (const QString& a : pasta.entryList(QDir::Files)) QFile::remove(pasta.filePath(a));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_EQ(nfcetela::ExportaXmlLista(f), -1);
  EXPECT_TRUE(pasta.entryList(QDir::Files).isEmpty());
}

}  // namespace
