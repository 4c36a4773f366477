// The glass measurements handed over: the cutting list's bytes at a file printer,
// a stored document's items and stock in one posting (checked by the recount),
// the counter's items one per line, and a failure injected mid-way leaving the
// items, the stock and the list as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <thread>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralVidracariaRegras.h"
#include "pos/gui/CxGeralVidracaria.h"
#include "pos/gui/ProdCx.h"
#include "pos/tests/PagamentoTeste.h"
#include "stock/EstMovTipos.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class VidracariaTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    p.modulo->CriaTmpVidro(nullptr, nullptr);
    p.executa("delete from vendadet");
    // The documents the window is opened on.
    p.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-00000009/a0','1','JOSE',"
              "curdate()),('LOJA','VN-1','1','JOSE',curdate())");
    produto("V4", 100, "descricao='Vidro Temperado 4mm',EstoqueExtra3='10',unidade='M2',tributaria='00'");
    produto("E6", 100, "descricao='Espelho 6mm',EstoqueExtra3='',unidade='M2',tributaria='00'");
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    PagamentoTeste::TearDown();
  }
  // A measurement typed and priced as the window does, stored in the list.
  LinhaVidro mede(const QString& codigo, double qtde, double altura, double largura, double unitario) {
    LinhaVidro l;
    l.Codigo = codigo;
    l.Descricao = valor("select descricao from estoque where codigo='" + codigo + "'");
    l.Qtde = qtde;
    l.Altura = altura;
    l.Largura = largura;
    l.Unitario = unitario;
    CalculaLinhaVidro(l, RegraDoVidro(valor("select coalesce(EstoqueExtra3,'') from estoque where codigo='" + codigo +
                                            "'")));
    p.executa(QStringLiteral("insert into %1 (recno,codigo,descricao,qtde,altura,largura,cortar,cobrar,unitario,base,"
                             "total) values (%2,'%3','%4',%5,%6,%7,%8,%9,%10,%11,%12)")
                  .arg(vidros())
                  .arg(++recno_)
                  .arg(l.Codigo, l.Descricao)
                  .arg(l.Qtde)
                  .arg(l.Altura)
                  .arg(l.Largura)
                  .arg(l.Cortar)
                  .arg(l.Cobrar)
                  .arg(l.Unitario)
                  .arg(l.Base)
                  .arg(l.Total));
    return l;
  }
  // The list lives in the workstation's temporary database.
  QString vidros() const { return p.amb.bancoTmp() + "." + sessao.TabelaMaquina("tempvidro"); }
  QString lista() const { return valor("select count(*) from " + vidros()); }
  int recno_ = 0;
};

TEST_F(VidracariaTest, PrecoEListaDeCorteNaImpressoraDeArquivo) {
  const LinhaVidro a = mede("V4", 2, 1.23, 0.47, 100);  // rule "10": 1.3 x 0.5 x 2
  const LinhaVidro b = mede("E6", 1, 1.95, 1.00, 80);   // no rule, charged height 2.2
  EXPECT_DOUBLE_EQ(a.Cobrar, 1.3);
  EXPECT_DOUBLE_EQ(a.Total, 130);
  EXPECT_DOUBLE_EQ(a.Base, 65);
  EXPECT_DOUBLE_EQ(b.Cortar, 1.95);
  EXPECT_DOUBLE_EQ(b.Total, 176);
  EXPECT_EQ(EtiquetaMedidaVidro(a), " [Q=2 A=1,230 L=0,470]");
  const QList<LinhaVidro> linhas = LinhasVidro(sessao);
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0].Codigo, "E6") << "by code";

  QString erro;
  ASSERT_TRUE(ImprimeCorteVidro("RECIBO",
                                ListaCorteVidro("Vidraçaria São José", "João Araújo", "Bia", "20/12/26 10:00", linhas),
                                &erro))
      << erro.toStdString();
  QFile f(QDir(dir_.filePath("recibo")).filePath(QDir(dir_.filePath("recibo")).entryList(QDir::Files).value(0)));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray nl("\n\r");
  QByteArray esperado = " " + nl + " " + nl + " " + nl;
  esperado += "\x0f" + QByteArray(30, ' ') + "Vidracaria Sao Jose" + nl;
  esperado += " " + nl + QByteArray(30, ' ') + "Medicoes para Corte" + nl + " " + nl;
  esperado += "Cliente:Joao Araujo" + nl + "Vendedor:Bia" + nl + "Previsao Entrega:20/12/26 10:00" + nl + " " + nl;
  esperado += "  Qtde  |            Descricao              | Altura | Largura | Metro | Total " + nl + " " + nl;
  esperado += "       1|Espelho 6mm                        | 1,950 |  1,000|   2,20| 176,00" + nl;
  esperado += "       2|Vidro Temperado 4mm                | 1,230 |  0,470|   1,30| 130,00" + nl;
  esperado += " " + nl;
  for (int i = 0; i < 10; ++i) esperado += nl;
  EXPECT_EQ(f.readAll(), esperado);
}

TEST_F(VidracariaTest, DocumentoRecebeItensEEstoqueNumLancamento) {
  p.executa("update estoque set saldo=0 where codigo='V4'");  // the recount starts from nothing
  sessao.Config.EstoqueNegativo = true;                        // a shop that lets balances go negative
  mede("V4", 2, 1.23, 0.47, 100);
  mede("V4", 1, 2.30, 1.00, 100);  // charged on 2.3 x 1.0
  TransfereVidroDocumento(sessao, {"1", "a0", "VN-00000009/a0", "LOJA"}, LinhasVidro(sessao));
  EXPECT_EQ(linhas("select concat_ws('|',numero,tipo,codigo,descricao,cast(qtde as double),cast(total as double),"
                   "unidade) from vendadet order by recno"),
            (QStringList{"VN-00000009/a0|1|V4|Vidro Temperado 4mm [Q=2 A=1,230 L=0,470]|1.3|130|M2",
                         "VN-00000009/a0|1|V4|Vidro Temperado 4mm [Q=1 A=2,300 L=1,000]|2.3|230|M2"}));
  EXPECT_EQ(saldo("V4"), "-3.6");
  EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "V4", "LOJA", false, false), -3.6) << "the recount agrees";
  EXPECT_EQ(lista(), "0") << "emptied once committed";
}

// The cuts handed over to a document carry the PIS and COFINS of their
// product, as an item typed in it does (1,65 % and 7,6 % of 130,00; 0,10 and
// 0,50 a square metre of 2,2), and a service's header sums them; they had none
// and the note stated the default code at 0,00.
TEST_F(VidracariaTest, DocumentoRecebeItensComPisCofins) {
  sessao.Config.EstoqueNegativo = true;
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N'),('LOJA','02',0,0,0.1,0.5,'N')");
  p.executa("update estoque set piscst='01',cofcst='01' where codigo='V4'");
  p.executa("update estoque set piscst='02',cofcst='02',tipoproduto='SERVIÇO' where codigo='E6'");
  mede("V4", 2, 1.23, 0.47, 100);  // 1,3 m² for 130,00
  mede("E6", 1, 1.95, 1.00, 80);   // 2,2 m² for 176,00
  TransfereVidroDocumento(sessao, {"1", "a0", "VN-1", "LOJA"}, LinhasVidro(sessao));
  EXPECT_EQ(linhas("select concat_ws('|',codigo,piscst,cast(pisvbc as decimal(12,2)),cast(pisvpis as decimal(12,2)),"
                   "cast(cofvbc as decimal(12,2)),cast(cofvcofins as decimal(12,2))) from vendadet order by codigo"),
            (QStringList{"E6|02|0.00|0.22|0.00|1.10", "V4|01|130.00|2.15|130.00|9.88"}));
  EXPECT_EQ(valor("select concat_ws('|',cast(servpis as decimal(12,2)),cast(servcofins as decimal(12,2))) from venda "
                  "where numero='VN-1'"),
            "2.37|10.98");
}

// A service order and a quotation are kept with the service orders: the cuts
// go to their items, with PIS and COFINS and the stock each type moves (a
// quotation none), where the hand-over told "não existe mais" of a document
// the screen showed.
TEST_F(VidracariaTest, OrdemDeServicoEOrcamentoRecebemOsCortes) {
  sessao.Config.EstoqueNegativo = true;
  p.executa("delete from osdet");
  p.executa("insert into os (empresa,numero,tipo,cliente,data) values ('LOJA','OS-00000003/a0','0','JOSE',curdate()),"
            "('LOJA','OR-00000004/a0','3','JOSE',curdate())");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N')");
  p.executa("update estoque set piscst='01',cofcst='01' where codigo='V4'");
  const struct {
    DocumentoVidro doc;
    const char* saldo;
  } casos[] = {{{"0", "a0", "OS-00000003/a0", "LOJA"}, "98.7"}, {{"3", "a0", "OR-00000004/a0", "LOJA"}, "98.7"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.doc.Numero.toStdString());
    mede("V4", 2, 1.23, 0.47, 100);  // 1,3 m² for 130,00
    TransfereVidroDocumento(sessao, c.doc, LinhasVidro(sessao));
    EXPECT_EQ(linhas("select concat_ws('|',tipo,codigo,cast(qtde as double),cast(total as double),piscst,"
                     "cast(pisvpis as decimal(12,2)),cast(cofvcofins as decimal(12,2))) from osdet where numero='" +
                     c.doc.Numero + "'"),
              (QStringList{QString(c.doc.Tipo) + "|V4|1.3|130|01|2.15|9.88"}));
    EXPECT_EQ(saldo("V4"), c.saldo);
    EXPECT_EQ(lista(), "0");
  }
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
}

// The document cancelled at another workstation while the window measured:
// the hand-over is refused naming it, nothing is written and the list stays.
TEST_F(VidracariaTest, DocumentoCanceladoEmOutraEstacaoNaoRecebeItens) {
  kvtest::DuasEstacoes estacoes(p.amb);
  mede("V4", 2, 1.23, 0.47, 100);
  estacoes.B.executa("update venda set placa=numero,numero='CV-00000003/12',tipo='C' where numero='VN-1'");
  try {
    TransfereVidroDocumento(sessao, {"1", "a0", "VN-1", "LOJA"}, LinhasVidro(sessao));
    ADD_FAILURE() << "transferido";
  } catch (const ERecusaLancamento& e) {
    EXPECT_EQ(e.mensagem(), "Ana, o movimento [VN-1] não existe mais (excluído, cancelado ou convertido em outra "
                            "estação): nada foi lançado nele !!!");
  }
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(saldo("V4"), "100");
  EXPECT_EQ(lista(), "1");
}

// The pieces are new items of the document: a fiscal document issued for it,
// a payment made of it or a tie to another movement at another workstation
// while the window measured refuses the hand-over with the movement's own
// message, in the movement's order (the tie, the payments, the fiscal
// document), and nothing is written (items, stock) while the list stays.
TEST_F(VidracariaTest, DocumentoComNotaOuPagamentoDeOutraEstacaoNaoRecebeItens) {
  const QString nota = "update venda set nf='000123' where numero='VN-1'";
  const QString pagamento =
      "insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto) values "
      "('LOJA','VN-1-F01','JOSE',2,curdate(),curdate(),50)";
  const QString vinculo = "update venda set placa='SI-000007' where numero='VN-1'";
  const char* comNota = "Ana não é possível incluir um ítem no movimento com documento fiscal associada !!!";
  const char* pago =
      "Ana não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, para tal é "
      "necessário excluir todos os pagamentos referentes a [VN-1] no Módulo Financeiro.";
  const char* vinculado =
      "Ana não é possível incluir itens em um movimento que tenha outro movimento vínculado crie outra Movimento de "
      "Venda e inclua o novo ítem !!!";
  const struct {
    QStringList outra;
    const char* mensagem;
  } casos[] = {
      {{nota}, comNota},
      {{pagamento}, pago},
      {{vinculo}, vinculado},
      {{"update venda set placa='EI-00000004/12' where numero='VN-1'"}, vinculado},
      {{nota, pagamento}, pago},
      {{nota, pagamento, vinculo}, vinculado},
  };
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.outra.join(u';').toStdString());
    p.executa("update venda set nf=null,placa=null where numero='VN-1'");
    p.executa("delete from recpag");
    p.executa("delete from " + vidros());
    mede("V4", 2, 1.23, 0.47, 100);
    for (const QString& o : c.outra) estacoes.B.executa(o);
    try {
      TransfereVidroDocumento(sessao, {"1", "a0", "VN-1", "LOJA"}, LinhasVidro(sessao));
      ADD_FAILURE() << "transferido";
    } catch (const ERecusaLancamento& e) {
      EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    EXPECT_EQ(saldo("V4"), "100");
    EXPECT_EQ(lista(), "1");
  }
}

// A payment of the document that "12" is posting while a0 hands the pieces
// over: a0 waits for it on the entries read under lock and then refuses, in
// the cloud module too, whose entries are read from the open and the archived
// ones at once.
TEST_F(VidracariaTest, PagamentoSendoLancadoEmOutraEstacaoEsperadoERecusado) {
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const char* modulo : {"", kModuloNuvem}) {
    SCOPED_TRACE(modulo);
    p.executa("delete from recpag");
    p.executa("delete from " + vidros());
    mede("V4", 2, 1.23, 0.47, 100);
    SessaoCaixa s = sessao;
    s.Modulo = QString::fromLatin1(modulo);
    QString recusa;
    const bool esperou = estacoes.B.seguraAteOutraEsperar(
        {"insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto) values "
         "('LOJA','VN-1-F01','JOSE',2,curdate(),curdate(),50)"},
        "from recpag", [&] {
          try {
            TransfereVidroDocumento(s, {"1", "a0", "VN-1", "LOJA"}, LinhasVidro(s));
          } catch (const ERecusaLancamento& e) {
            recusa = e.mensagem();
          }
        });
    EXPECT_TRUE(esperou);
    EXPECT_TRUE(recusa.contains("já tenha pagamentos associados a ele")) << recusa.toStdString();
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    EXPECT_EQ(saldo("V4"), "100");
  }
}

// The last 1,3 m² of V4: both workstations see them and hand a cut of 1,3 m²
// over to their own document; 12's posting commits while a0's has begun. a0
// finds V4 short on its row under lock: nothing of its hand-over is written
// and its list stays, to be handed over once the stock is in.
TEST_F(VidracariaTest, UltimoVidroCortadoEmOutraEstacaoDuranteOLancamento) {
  sessao.Config.EstoqueNegativo = false;
  DuasEstacoes estacoes(p.amb);
  const SessaoCaixa a0 = estacoes.A.Sessao(sessao), s12 = estacoes.B.Sessao(sessao);
  p.executa("update estoque set saldo=1.3 where codigo='V4'");
  mede("V4", 2, 1.23, 0.47, 100);  // 1,3 m² charged
  const QList<LinhaVidro> cortes = LinhasVidro(a0);
  ASSERT_EQ(estacoes.A.valor("select saldo from estoque where codigo='V4'"), "1,3");
  ASSERT_EQ(estacoes.B.valor("select saldo from estoque where codigo='V4'"), "1,3");
  QString falha12 = "-";
  AntesDoComando de12(
      [](const QString& sql) {
        return sql.contains(QLatin1String("estoque")) || sql.startsWith("insert into vendadet");
      },
      [&] {
        std::thread([&] {
          try {
            TransfereVidroDocumento(s12, {"1", "12", "VN-1", "LOJA"}, cortes);
            falha12.clear();
          } catch (const std::exception& e) {
            falha12 = QString::fromUtf8(e.what());
          }
        }).join();
      });
  try {
    TransfereVidroDocumento(a0, {"1", "a0", "VN-00000009/a0", "LOJA"}, cortes);
    ADD_FAILURE() << "transferido";
  } catch (const ERecusaLancamento& e) {
    EXPECT_EQ(e.mensagem(),
              "Ana, nenhum corte foi lançado no movimento [VN-00000009/a0]: saldo insuficiente do "
              "produto [V4 Vidro Temperado 4mm]: Disponível [ 0 ] Solicitado [ 1,3 ] !!!");
  }
  EXPECT_TRUE(de12.disparou());
  EXPECT_TRUE(falha12.isEmpty()) << falha12.toStdString();
  EXPECT_EQ(linhas("select concat(numero,'|',cast(qtde as double)) from vendadet"), QStringList{"VN-1|1.3"});
  EXPECT_EQ(saldo("V4"), "0");
  EXPECT_EQ(lista(), "1");
}

TEST_F(VidracariaTest, FalhaNoMeioDoLancamentoNaoDeixaNada) {
  mede("V4", 2, 1.23, 0.47, 100);
  mede("E6", 1, 1.95, 1.00, 80);
  p.executa("insert into " + itens() + " (codigo,descricao,qtde,total) values ('V4','Antigo',1,5)");
  // The second line's statement fails, to a document and to the counter.
  const auto falhaNaSegunda = [](const QString& alvo) {
    auto vistos = std::make_shared<int>(0);
    kv::teste::defineFalhaLancamento(
        [alvo, vistos](const QString& sql) { return sql.startsWith(alvo) && ++*vistos == 2 ? 1146 : 0; });
  };
  for (const char* alvo : {"insert into vendadet", "update estoque"}) {
    falhaNaSegunda(QString::fromLatin1(alvo));
    EXPECT_ANY_THROW(TransfereVidroDocumento(sessao, {"1", "a0", "VN-1", "LOJA"}, LinhasVidro(sessao))) << alvo;
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(valor("select count(*) from vendadet"), "0") << alvo;
    EXPECT_EQ(saldo("V4") + "|" + saldo("E6"), "100|100") << alvo;
    EXPECT_EQ(lista(), "2") << alvo;
  }
  falhaNaSegunda("insert into " + itens());
  EXPECT_ANY_THROW(TransfereVidroBalcao(sessao, LinhasVidro(sessao), "Bia"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(linhas("select concat(codigo,'|',descricao) from " + itens()), QStringList{"V4|Antigo"})
      << "the earlier item stays, no new one";
  EXPECT_EQ(lista(), "2");
}

TEST_F(VidracariaTest, BalcaoRecebeUmItemPorLinhaETrocaOsDeAntes) {
  mede("V4", 2, 1.23, 0.47, 100);
  mede("V4", 1, 2.30, 1.00, 100);
  // Items of the product the hand-over did not write, ahead of it: one typed at
  // the counter, one given back (with the tag of the sale it came from) and one
  // an earlier hand-over wrote and the user removed; then an earlier hand-over
  // of the product and another item typed.
  p.executa("insert into " + itens() + " (codigo,descricao,detalhada,qtde,total,tipo,imprimiu) values "
            "('V4','Vidro Temperado 4mm','Vidro Temperado 4mm',1,100,'B',' '),"
            "('V4','Vidro Temperado 4mm [Q=1 A=1,000 L=1,000]','Vidro Temperado 4mm [Q=1 A=1,000 L=1,000]',-1,-100,"
            "'D',' '),"
            "('V4','Vidro Temperado 4mm [Q=3 A=1,000 L=1,000]','Vidro Temperado 4mm [Q=3 A=1,000 L=1,000]',3,300,'B',"
            "'E'),"
            "('v4','Vidro Temperado 4mm [Q=1 A=0,500 L=0,500]','Vidro Temperado 4mm [Q=1 A=0,500 L=0,500]',1,10,'B',' '),"
            "('10','Pão','Pão',2,4,'B',' ')");
  TransfereVidroBalcao(sessao, LinhasVidro(sessao), "Bia");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,descricao,cast(precovenda as double),cast(qtde as double),"
                   "cast(total as double),tipo,vendedor) from " + itens() + " order by recno"),
            (QStringList{"V4|Vidro Temperado 4mm|1|100|B", "V4|Vidro Temperado 4mm [Q=1 A=1,000 L=1,000]|-1|-100|D",
                         "V4|Vidro Temperado 4mm [Q=3 A=1,000 L=1,000]|3|300|B", "10|Pão|2|4|B",
                         "V4|Vidro Temperado 4mm [Q=2 A=1,230 L=0,470]|100|1.3|130|B|Bia",
                         "V4|Vidro Temperado 4mm [Q=1 A=2,300 L=1,000]|100|2.3|230|B|Bia"}));
  // Handed over again: the same two items, not four.
  TransfereVidroBalcao(sessao, LinhasVidro(sessao), "Bia");
  EXPECT_EQ(valor("select count(*) from " + itens() + " where codigo='V4'"), "5");
  EXPECT_EQ(lista(), "2") << "the counter asks before emptying the list";
}

// A price per square metre of three decimals goes to the counter item at the
// cent, half a cent up, and the item's quantity is its total over that price.
TEST_F(VidracariaTest, BalcaoPrecoDoItemAoCentavo) {
  mede("E6", 1, 1.00, 1.00, 10.005);
  mede("E6", 2, 0.50, 0.30, 22.345);
  TransfereVidroBalcao(sessao, LinhasVidro(sessao), "Bia");
  EXPECT_EQ(linhas("select concat_ws('|',cast(precovenda as double),cast(qtde as double),cast(total as double)) from " +
                   itens() + " order by recno"),
            (QStringList{"10.01|1|10.01", "22.35|0.3|6.7"}));
}

// The window driven by keys: a line typed cell by cell, priced on Enter in its
// last cell, a line without height refused, and "&Cortar" handing the pieces to
// the counter sale, then emptying the list on "SIM".
TEST_F(VidracariaTest, JanelaDigitadaECortadaParaOBalcao) {
  using namespace kv::teste;
  DefineEscolhePreco([](const QString&, const QString&) { return std::optional<double>(100); });
  const auto celula = [](TVidracaria* j, const QString& t) {
    digita(t)(j);
    tecla(Qt::Key_Return)(j);
    QApplication::processEvents();  // the editor hands its text over queued
  };
  p.roteiro.janela(comoJanela<TVidracaria>([&](TVidracaria* j) {
    EXPECT_EQ(QApplication::activeModalWidget(), j);
    EXPECT_TRUE(j->BtOrcar->isVisible()) << "from the counter";
    tecla(Qt::Key_Insert)(j);
    celula(j, "V4");
    EXPECT_EQ(j->DbgVidro->item(0, 1)->text(), "Vidro Temperado 4mm");
    EXPECT_EQ(j->DbgVidro->currentColumn(), 2) << "Enter goes on to the pieces";
    celula(j, "2");
    // What is no measure is refused, never taken as 0: the cell keeps what it had.
    celula(j, "1,2m");
    EXPECT_EQ(j->DbgVidro->item(0, 3)->text(), "0,000");
    j->DbgVidro->setCurrentCell(0, 3);
    celula(j, "1,23");
    EXPECT_EQ(j->EdCentro->text(), "1,30");
    // A point typed is the decimal comma, even before three digits.
    celula(j, "0.470");
    EXPECT_EQ(j->EdCentro->text(), "0,50");
    EXPECT_EQ(j->DbgVidro->item(0, 5)->text(), "1,30");
    EXPECT_EQ(j->DbgVidro->item(0, 7)->text(), "130,00");
    // The next line takes the product over and starts at the pieces; no height is refused.
    tecla(Qt::Key_Insert)(j);
    EXPECT_EQ(j->DbgVidro->item(1, 0)->text(), "V4");
    EXPECT_EQ(j->DbgVidro->currentColumn(), 2);
    celula(j, "1");
    j->DbgVidro->setCurrentCell(1, 4);
    celula(j, "1");
    EXPECT_EQ(j->DbgVidro->currentColumn(), 3) << "the height is asked for";
    celula(j, "2,3");
    j->DbgVidro->setCurrentCell(1, 4);
    tecla(Qt::Key_Return)(j);
    EXPECT_EQ(lista(), "2");
    pressiona("VidroTransferir")(j);
  }));
  p.roteiro.responde("OK");   // the height "1,2m" refused
  p.roteiro.responde("OK");   // the height refused
  p.roteiro.responde("SIM");  // empty the list
  AbreVidracariaBalcao(sessao, "Bia", "Pedro");
  DefineEscolhePreco({});
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"Ana, o campo [Altura] não é um número válido !!!",
                                             "Ana, Altura não pode ficar zerada !!!",
                                             "Ana, deseja apagar todos os registros ?"}));
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(qtde as double),cast(total as double)) from " + itens() +
                   " order by recno"),
            (QStringList{"V4|1.3|130", "V4|2.3|230"}));
  EXPECT_EQ(lista(), "0");
}

// The cutting list prints the delivery date as the box shows it, its places not
// typed kept blank, where the mask's blanks were dropped and the date shifted.
TEST_F(VidracariaTest, ListaDeCorteComADataDeEntregaComoMostrada) {
  using namespace kv::teste;
  struct Caso {
    const char* digitado;
    const char* impresso;
  };
  for (const Caso& c : {Caso{"201226", "20/12/26   :  "}, Caso{"2012", "20/12/     :  "}, Caso{"", "  /  /     :  "}}) {
    SCOPED_TRACE(c.digitado);
    for (const QString& f : QDir(dir_.filePath("recibo")).entryList(QDir::Files))
      QFile::remove(QDir(dir_.filePath("recibo")).filePath(f));
    p.roteiro.janela(comoJanela<TVidracaria>([&](TVidracaria* j) {
      j->VidroDataEntrega->setFocus();
      tecla(Qt::Key_Home)(j);
      digita(QString::fromUtf8(c.digitado))(j);
      pressiona("VidroImprimir")(j);
      tecla(Qt::Key_Escape)(j);
    }));
    AbreVidracariaBalcao(sessao, "Bia", "Pedro");
    const QDir d(dir_.filePath("recibo"));
    QFile f(d.filePath(d.entryList(QDir::Files).value(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray impresso = f.readAll();
    EXPECT_TRUE(impresso.contains(QByteArray("\rPrevisao Entrega:").append(c.impresso).append("\n\r")))
        << impresso.toStdString();
  }
}

// F2 in the empty list opens the till's product list; the product chosen there
// becomes the new line's code, described and priced as a typed code is.
TEST_F(VidracariaTest, F2EscolheOProdutoDaLinha) {
  using namespace kv::teste;
  DefineEscolhePreco([](const QString&, const QString&) { return std::optional<double>(80); });
  p.roteiro.janela(comoJanela<TVidracaria>([&](TVidracaria* j) {
    tecla(Qt::Key_F2)(j);
    ASSERT_EQ(j->DbgVidro->rowCount(), 1);
    EXPECT_EQ(j->DbgVidro->item(0, 0)->text(), "E6");
    EXPECT_EQ(j->DbgVidro->item(0, 1)->text(), "Espelho 6mm");
    EXPECT_EQ(j->Linhas().value(0).Unitario, 80);
    EXPECT_EQ(QApplication::activeModalWidget(), j) << "the window takes the keys again";
    tecla(Qt::Key_Escape)(j);
  }));
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* l) {
                      EXPECT_EQ(QApplication::activeModalWidget(), l);
                      ASSERT_TRUE(l->EstoqueCx.Locate(QStringLiteral("codigo"), QStringLiteral("E6")));
                      l->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  AbreVidracariaBalcao(sessao, "Bia", "Pedro");
  DefineEscolhePreco({});
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(" | ").toStdString();
}

}  // namespace
}  // namespace kvtest
