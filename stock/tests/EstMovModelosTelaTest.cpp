// The chooser's template notes, quotation model, labels and pick lists as a
// clerk runs them, each read where it is printed: the template's pool slots
// while its preview is up (items without removed rows in product-type order,
// the items as listed, the supplier's contact as nickname, the logo fallback);
// the product listing of every listed document's service items by date and
// its no-data message; a user form (a title without a row does nothing, a form
// without a template is told); the new quotation (a free row printing its
// description, removed rows out of the sum, the prospect first, the prices
// left out, the unregistered client told); address labels three to a row with
// the billing lines; a purchase's product batch by sizes; the pick lists.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesImpressao.h"
#include "customers/MalaDirRegras.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/DbFastReport.h"
#include "reports/EstSai04.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovEtiquetaRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "stock/gui/EstMovTeclas.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressoraPdfTeste.h"

namespace kvtest {
namespace {

// The rows of a pool slot, the columns named joined by "|".
QStringList slotModelos(int n, const QStringList& Colunas) {
  QStringList r;
  TZQuery* q = DbFrp ? DbFrp->Zq(n) : nullptr;
  // A missing DbFrp, a missing slot and a closed query all give an empty list, the same as an open
  // slot with no rows.
  if (!q || !q->Active()) return r;
  for (q->First(); !q->Eof(); q->Next()) {
    QStringList l;
    // A column the slot lacks prints "?" instead of failing, so a misnamed field shows up in the
    // compared row.
    for (const QString& c : Colunas) l << (q->FindField(c) ? q->FieldByName(c)->AsString() : QStringLiteral("?"));
    r << l.join(u'|');
  }
  // Reading ran the query to its end; it goes back to the first row for whatever uses the slot
  // next.
  q->First();
  return r;
}

// Puts recording hooks in place of the three print outlets. Each print adds its name to modelos:
// bare for a FastReport template, "FORTES:" plus the mode for a form, "V:" plus the report name
// for the viewer. The page text, read back from a PDF, goes to textos. Pages are kept in paginas
// for forms and the viewer, not for FastReport. Tests clear these lists separately, so the same
// index need not mean the same print after a clear.
class ModelosTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    ASSERT_TRUE(dir_.isValid());
    InstalaImpressaoMovimento();
    for (const char* t : {"estoque", "empresa", "impressaotipo", "grade", "gradedesc1", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,empresanomecompleto) values ('LOJA','LOJA COMPLETA')");
    // This name marks the global settings' row: a logo slot that reads CONFIG GERAL was filled
    // from there and not from LOJA.
    p.executa("update configgeral set empresa='CONFIG GERAL'");
    // Stands in for the preview window. aoPreVisualizar has to run inside this call, because the
    // pool slots are filled while the preview is up.
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& pg) {
      modelos << r.Name;
      if (aoPreVisualizar) aoPreVisualizar();
      // The count of texts already read numbers the file, so successive prints go to m0.pdf,
      // m1.pdf and so on; the letter keeps the three outlets apart.
      const QString pdf = dir_.filePath(QStringLiteral("m%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(pg, pdf));
      textos << ImpressoraPdf::texto(pdf);
    });
    // A form arrives unprepared: the hook must prepare its report before the pages can be read,
    // and close the form at the end as a user would.
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                          const QString&) {
      modelos << QStringLiteral("FORTES:") + Modo;
      ASSERT_TRUE(f->Relatorio()->Prepare());
      paginas << f->Relatorio()->Pages();
      const QString pdf = dir_.filePath(QStringLiteral("f%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(f->Relatorio()->Pages(), pdf));
      textos << ImpressoraPdf::texto(pdf);
      // Holding the shared pointer keeps the form alive after FormClose and after the screen is
      // gone, so a test can still read its captions.
      formularios << f;
      f->FormClose();
    });
    // The viewer is handed finished pages, so nothing is prepared here; they are copied into
    // paginas to be examined after the call.
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> pg) {
      modelos << QStringLiteral("V:") + r->Name;
      paginas << *pg;
      const QString pdf = dir_.filePath(QStringLiteral("v%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(*pg, pdf));
      textos << ImpressoraPdf::texto(pdf);
    });
  }
  void TearDown() override {
    // An empty function unregisters each button's action. The hooks below it captured this fixture
    // by pointer, so they must go before it is destroyed, or a later print would call into a dead
    // object.
    for (const char* b : {"PreviewGeral", "BtImprimir", "BtSigaImprimir", "BtPrint", "BtSaidaImprimir", "Btx1",
                          "BtRecPagPromissoria"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineGeradorEtiquetasMovimento({});
    DefineJanelaRelatorioFast({});
    DefineExecucaoFormularioFortes({});
    DefineVisualizacaoRelatorio({});
  }
  // Linhas holds the chooser's entries, one to a line, as "[Type] Title". The title without its
  // bracket is what roda() looks for in the list.
  SessaoMovimento sessaoMod(const QString& Linhas) {
    SessaoMovimento s = sessao({"vendaver", "vendaimprimir", "compraver", "compraimprimir", "orcamentover",
                                "orcamentoimprimir", "DevClienteVer", "perdaver"});
    s.Config.TipoImpressao = Linhas;
    // The label test writes its measures to this same table; the session must name it for them to
    // reach the screen.
    s.Base.TabelaConfig = TabelaConfigMaquina;
    return s;
  }
  // A text the combo lacks fails here instead of setting index -1, which would leave no type
  // selected. ASSERT leaves just this helper, so the calling test goes on.
  static void tipo(TEstoqueSaida& t, const char* Texto) {
    const int i = t.CbTipo->findText(QString::fromUtf8(Texto));
    ASSERT_GE(i, 0) << Texto;
    t.CbTipo->setCurrentIndex(i);
  }
  // Prints as the clerk does: the preview button, the title in the list, then Enter. The match is
  // exact because one title can begin another, as "Nota Simples A4" begins "Nota Simples A4 com
  // Foto".
  static void roda(TEstoqueSaida& t, const QString& Escolha) {
    clica(t.PreviewGeral);
    const auto achados = t.CbTipoListagem->findItems(Escolha, Qt::MatchExactly);
    ASSERT_FALSE(achados.isEmpty()) << Escolha.toStdString();
    t.CbTipoListagem->setCurrentItem(achados.first());
    teclaEm(t.CbTipoListagem, Qt::Key_Return);
  }
  // Left empty by tests that read no slot; the FastReport hook checks it before calling.
  std::function<void()> aoPreVisualizar;
  QStringList modelos, textos;
  QList<kv::rel::Paginas> paginas;
  QList<std::shared_ptr<TFormularioImpressao>> formularios;
  QTemporaryDir dir_;
};

// Items are entered as S, Q, P and a removed P, so the sorted form (P, Q, S) and the form that
// keeps the listed order (S, Q, P, P) cannot give the same result.
TEST_F(ModelosTelaTest, NotasDeModeloPreenchemSeusSlots) {
  p.executa("insert into estoque (empresa,codigo,descricao,tipoproduto) values ('LOJA','S','ZSERVICO','Serviço'),"
            "('LOJA','P','APRODUTO','Produto'),('LOJA','Q','BPRODUTO','Produto')");
  p.executa("insert into cliente (fantasia,nome,apelido) values ('MARIA','MARIA SOUZA','Mari')");
  cabecalho("venda", "VN-00000001/a0", "1", "MARIA", 60, "vendedor='ANA'");
  item("vendadet", "VN-00000001/a0", "S", 10);
  item("vendadet", "VN-00000001/a0", "Q", 20);
  item("vendadet", "VN-00000001/a0", "P", 30);
  item("vendadet", "VN-00000001/a0", "P", 99, "R");
  financeiro("recpag", "VN-00000001/a0-F01", "MARIA", 2, 60);
  // This number begins with the same characters as the document's, "VN-00000001/a0", but belongs
  // to another one: a plain prefix match would wrongly bring its entry into slot 4.
  financeiro("recpag", "VN-00000001/a01", "MARIA", 2, 5);
  QStringList itens, parte, entradas, logo;
  // Runs once for each preview and adds one joined string to each list, so index 0 is the first
  // form printed and index 1 the second.
  aoPreVisualizar = [&] {
    itens << slotModelos(2, {"codigo"}).join(u',');
    parte << slotModelos(3, {"fantasia", "apelido"}).join(u',');
    entradas << slotModelos(4, {"documento"}).join(u',');
    // The logo slot: 7 in form A (the first run), 5 in form B.
    logo << slotModelos(logo.isEmpty() ? 7 : 5, {"empresa"}).join(u',');
  };
  {
    // The inner block destroys this screen before the purchase opens its own.
    TEstoqueSaida tela(sessaoMod("[Venda] Nota Simples A4 Produto x Serviço\n[Venda] Nota Simples fr3"));
    tela.Show();
    roda(tela, QStringLiteral("Nota Simples A4 Produto x Serviço"));
    roda(tela, QStringLiteral("Nota Simples fr3"));
    EXPECT_EQ(QApplication::activeWindow(), &tela);
  }
  ASSERT_EQ(modelos, (QStringList{"NotaMovimentoFast", "NotaMovimentoFast"}));
  // Form A: no removed row, by product type then description; form B: as listed.
  EXPECT_EQ(itens, (QStringList{"P,Q,S", "S,Q,P,P"}));
  EXPECT_EQ(parte, (QStringList{"MARIA|Mari", "MARIA|Mari"}));
  // The document's own entries only.
  EXPECT_EQ(entradas, (QStringList{"VN-00000001/a0-F01", "VN-00000001/a0-F01"}));
  // No logo on the company: the global settings' (form A slot 7, form B slot 5).
  EXPECT_EQ(logo, (QStringList{"CONFIG GERAL", "CONFIG GERAL"}));
  // Either text will do: the registered description, or the one on the item row, "Produto" plus
  // the code.
  EXPECT_TRUE(textos.value(0).contains(QLatin1String("BPRODUTO")) || textos.value(0).contains(QLatin1String("Produto Q")));

  // A purchase: the supplier with its contact as the nickname.
  modelos.clear();
  // logo is left as it is: with entries in it the hook goes on reading slot 5, the right one for
  // the form printed next.
  parte.clear();
  p.executa("insert into fornec (fantasia,contato) values ('FORNECEDOR X','Carlos')");
  cabecalho("venda", "CP-00000001/a0", "2", "FORNECEDOR X", 10);
  item("vendadet", "CP-00000001/a0", "P", 10, "2");
  TEstoqueSaida compra(sessaoMod("[Compra] Nota Simples fr3"));
  compra.Show();
  tipo(compra, "Compra");
  roda(compra, QStringLiteral("Nota Simples fr3"));
  EXPECT_EQ(parte, QStringList{"FORNECEDOR X|Carlos"});
}

TEST_F(ModelosTelaTest, NotaComFotoDaCompra) {
  QImage foto(8, 8, QImage::Format_RGB32);
  foto.fill(Qt::red);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  foto.save(&b, "PNG");
  p.executa("insert into estoque (empresa,codigo,descricao) values ('LOJA','P','PRODUTO P'),('LOJA','Q','PRODUTO Q')");
  // The picture goes in as a parameter because raw PNG bytes cannot be written inside the SQL
  // text. Q gets none, which the count at the end relies on.
  ExecutaSqlLancamento("update estoque set fotoproduto=:f where codigo='P'", {{"f", png}}, &p.amb.db().Rede);
  p.executa("insert into fornec (fantasia,contato) values ('FORNECEDOR X','Carlos')");
  cabecalho("venda", "CP-00000001/a0", "2", "FORNECEDOR X", 10);
  item("vendadet", "CP-00000001/a0", "P", 10, "2");
  item("vendadet", "CP-00000001/a0", "Q", 10, "2");
  item("vendadet", "CP-00000001/a0", "Q", 10, "R");
  QStringList itens;
  aoPreVisualizar = [&] { itens = slotModelos(2, {"codigo"}); };
  QList<kv::rel::Paginas> previas;
  // Replaces the fixture's hook, which keeps no FastReport pages, with one that does. It captures
  // this test's locals by reference; TearDown removes it.
  DefineJanelaRelatorioFast([&](TRLReport& r, const kv::rel::Paginas& pg) {
    modelos << r.Name;
    aoPreVisualizar();
    previas << pg;
  });
  TEstoqueSaida tela(sessaoMod("[Compra] Nota Simples A4 com Foto"));
  tela.Show();
  tipo(tela, "Compra");
  roda(tela, QStringLiteral("Nota Simples A4 com Foto"));
  ASSERT_EQ(modelos, QStringList{"NotaMovimentoFast"});
  EXPECT_EQ(itens, (QStringList{"P", "Q"}));
  // Counts the photo elements that carry a picture on all pages: P has one, Q is listed with none,
  // and the removed Q is not listed, so the total is 1.
  int fotos = 0;
  for (const kv::rel::Pagina& pg : previas.value(0).Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento == u"FotoProduto" && !i.Figura.isNull()) ++fotos;
  EXPECT_EQ(fotos, 1);
}

TEST_F(ModelosTelaTest, ListagemDeProdutosEFormulariosDoUsuario) {
  // The later document is stored first, so the expected order, 11 March before 12 March, cannot
  // come from the order of insertion.
  cabecalho("venda", "VN-00000002/a0", "1", "JOSE", 10, "data='2024-03-12'");
  cabecalho("venda", "VN-00000001/a0", "1", "MARIA", 10, "data='2024-03-11'");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde) values ('LOJA','VN-00000001/a0','A','ITEM A',2),"
            "('LOJA','VN-00000002/a0','B','ITEM B',3)");
  // The session's entries do not mention this form; its title reaches the list through this row.
  p.executa("insert into impressaotipo (modulo,ativo,tituloformulario,nomeformulario) values "
            "('venda','S','Minha Nota','naoexiste.fr3')");
  QStringList linhas;
  aoPreVisualizar = [&] { linhas = slotModelos(1, {"numero", "codigo", "qtde", "cliente"}); };
  TEstoqueSaida tela(sessaoMod("[Venda] Listagem de Produtos por data e cliente"));
  tela.Show();
  roda(tela, QStringLiteral("Listagem de Produtos por data e cliente"));
  ASSERT_EQ(modelos, QStringList{"ListagemProdutosMovimento"});
  EXPECT_EQ(linhas, (QStringList{"VN-00000001/a0|A|2|MARIA", "VN-00000002/a0|B|3|JOSE"}));
  EXPECT_TRUE(textos.value(0).contains(QLatin1String("Listagem de Produtos por Data e Cliente")));
  // The work table is gone afterwards.
  EXPECT_EQ(p.amb.valor("select count(*) from information_schema.tables where table_schema='" + p.amb.bancoTmp() +
                        "' and table_name like 'tmp%g%'"),
            "0");

  // Nothing listed: told, no template.
  p.executa("delete from osdet");
  modelos.clear();
  roda(tela, QStringLiteral("Listagem de Produtos por data e cliente"));
  EXPECT_TRUE(modelos.isEmpty());
  EXPECT_EQ(p.roteiro.textos().value(0), "ana não existem dados para serem impressos !!!");
  // Empties the record of messages, so that the size of 1 and value(0) checked below speak of the
  // next print alone.
  p.roteiro.limpa();

  // A user form whose template the program lacks: the kit's message.
  roda(tela, QStringLiteral("Minha Nota"));
  EXPECT_TRUE(modelos.isEmpty());
  EXPECT_EQ(p.roteiro.textos().size(), 1);
  // The expected text is built by the function that words the message, with the user and the file
  // name, so a change of wording there does not break this test.
  EXPECT_EQ(p.roteiro.textos().value(0), MensagemModeloAusente("ana", "naoexiste.fr3"));
}

TEST_F(ModelosTelaTest, OrcamentoModeloNovo) {
  p.executa("insert into cliente (fantasia,cpf,endereco,numero,bairro) values ('MARIA','111','Rua A','1','Centro')");
  // Same name as the client above but different data, so the printed values tell which record was
  // used: cgc 22 and cpf 33 join as "2233", and the address is Rua P.
  p.executa("insert into clipot (fantasia,cgc,cpf,endereco,bairro) values ('MARIA','22','33','Rua P','Bairro P')");
  cabecalho("os", "OR-00000001/a0", "3", "MARIA", 25, "descontototal=5,observacao='VALIDO POR 10 DIAS'");
  // A and B make the sum of 30, C adds 0, and D, marked "R", would raise it to 70 if counted. Less
  // the discount of 5, the net is 25.
  item("osdet", "OR-00000001/a0", "A", 10);
  item("osdet", "OR-00000001/a0", "B", 20);
  item("osdet", "OR-00000001/a0", "C", 0);
  item("osdet", "OR-00000001/a0", "D", 40, "R");
  // The form prints the detalhada column, so each row's description is copied there for the check
  // on the printed names.
  p.executa("update osdet set detalhada=descricao");
  SessaoMovimento s = sessaoMod("[Orçamento] Modelo Novo");
  {
    TEstoqueSaida tela(s);
    tela.Show();
    tipo(tela, "Orçamento");
    roda(tela, QStringLiteral("Modelo Novo"));
  }
  ASSERT_EQ(modelos, QStringList{"FORTES:V"});
  // The cast gives access to the form's own labels; it fails the test if another form was run for
  // this title.
  auto* f = dynamic_cast<TOrcamentoA4*>(formularios.value(0).get());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Soma->Caption, "30,00");
  EXPECT_EQ(f->Liquido->Caption, "25,00");
  EXPECT_EQ(f->Desconto->Caption, "5,00");
  // The prospect of the same name is the counterpart.
  EXPECT_EQ(f->CpfCnpj->Caption, "2233");
  EXPECT_EQ(f->QrEndereco->Caption, "Rua P,Bairro P");
  // The row of price 0 prints its description alone; the removed item D,
  // left out of the sum, is not listed either.
  int totais = 0;
  // Collects the printed descriptions while totais counts the printed totals: A, B and C give
  // three descriptions, but C has price 0 and prints no total, hence 2.
  QStringList descricoes;
  for (const kv::rel::Pagina& pg : paginas.value(0).Lista)
    for (const kv::rel::Item& i : pg.Itens) {
      if (i.Elemento == u"QrTotal") ++totais;
      if (i.Elemento == u"QrDetalhada") descricoes << i.Texto;
    }
  EXPECT_EQ(descricoes.size(), 3) << descricoes.join('|').toStdString();
  EXPECT_FALSE(descricoes.contains("Produto D")) << descricoes.join('|').toStdString();
  EXPECT_EQ(totais, 2);

  // Prices left out; an unregistered client is told and the quotation still prints.
  p.executa("update os set cliente='NINGUEM'");
  modelos.clear();
  // Both lists are emptied so that value(0) means the second quotation; otherwise the pages with
  // prices from the first run would be counted.
  paginas.clear();
  s.Config.movimentoimprimaorcamentosempreco = true;
  TEstoqueSaida tela(s);
  tela.Show();
  tipo(tela, "Orçamento");
  roda(tela, QStringLiteral("Modelo Novo"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, cliente não cadastrado !!!"});
  ASSERT_EQ(modelos, QStringList{"FORTES:V"});
  // Counts totals, unit prices and the price heading together: with the setting on, none of the
  // three may be on any page, not even blank.
  int precos = 0;
  for (const kv::rel::Pagina& pg : paginas.value(0).Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento == u"QrTotal" || i.Elemento == u"QrPrecoVenda" || i.Elemento == u"LbPreco") ++precos;
  EXPECT_EQ(precos, 0);
}

TEST_F(ModelosTelaTest, EtiquetasDeEnderecoEListasDeEscolha) {
  // Seven customers at three labels to a row leave a last row that is not full: 3, 3 and 1.
  for (int i = 1; i <= 7; ++i) {
    const QString nome = QStringLiteral("CLIENTE %1").arg(i);
    // Markers 1 and 4 go together: the billing columns and their values, filled for customer 1 and
    // empty for the others, so one statement serves both kinds.
    p.executa(QStringLiteral("insert into cliente (fantasia,nome,apelido,logradouro,endereco,numero,bairro,cidade,uf,"
                             "cep%1) values ('%2','%2 LTDA','Ap%3','Rua','A','%3','Centro','Salvador','BA','40000-000'%4)")
                  .arg(i == 1 ? QStringLiteral(",enderecocob,bairrocob,cidadecob,ufcob,cepcob") : QString(), nome)
                  .arg(i)
                  .arg(i == 1 ? QStringLiteral(",'Av. Cobranca 9','Comercio','Feira','BA','44000-000'") : QString()));
    cabecalho("venda", QStringLiteral("VN-0000000%1/a0").arg(i), "1", nome, 10);
  }
  // An eighth document whose client is not registered. It must give no label, or the last row
  // would hold two.
  cabecalho("venda", "VN-00000009/a0", "1", "SEM CADASTRO", 10);
  ExecutaSql("update " + TabelaConfigMaquina + " set EtqColuna=3,EtqComprimento=200,EtqAltura=80,EtqMargem=10,"
             "EtqDistLat=5,EtqDistAlt=4,EtqTopo=6",
             EscolheConexao(&p.amb.db().Local, &p.amb.db().Rede), false);
  TEstoqueSaida tela(sessaoMod("[Venda] Etiqueta"));
  tela.Show();
  roda(tela, QStringLiteral("Etiqueta"));
  ASSERT_EQ(modelos, QStringList{"V:MalaDireta"});
  QList<int> porLinha;
  double esquerda3 = -1;
  // Rows are told apart by the top coordinate of their labels. The map is made anew for each page,
  // so rows at the same height on different pages are not added together, and its key order runs
  // from top to bottom.
  for (const kv::rel::Pagina& pg : paginas.value(0).Lista) {
    QMap<double, int> linhas;
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento.startsWith(u"Etiqueta") && i.Elemento != u"EtiquetaBanda" && !i.Texto.trimmed().isEmpty()) {
        // The company name, which holds "LTDA", appears once in a label, so counting it counts
        // labels and not their other text.
        if (i.Texto.contains(QLatin1String("LTDA"))) linhas[i.Ret.top()]++;
        // Left edge of the third column: margin 10 plus two widths of 200 with their gaps of 5
        // makes 420. The initial -1 stays if no such label is printed, and then the check fails.
        if (i.Elemento == u"Etiqueta3") esquerda3 = i.Ret.left();
      }
    for (int n : linhas) porLinha << n;
  }
  EXPECT_EQ(porLinha, (QList<int>{3, 3, 1}));
  EXPECT_TRUE(textos.value(0).contains(QLatin1String("Av. Cobranca 9"))) << textos.value(0).toStdString();
  // Column k at the margin plus (k - 1) label widths and gaps.
  EXPECT_NEAR(esquerda3, 10 + 2 * (200 + 5), 0.5);
  // Asks the rules directly, without the screen. With 9 as the last argument the labels fall in
  // one group, and the unregistered client leaves no gap: customer 2 takes index 1.
  const QStringList linhas =
      etiquetamov::EtiquetasDosClientes(&p.amb.db().Rede,
                                        {{"CLIENTE 1", "LOJA"}, {"SEM CADASTRO", "LOJA"}, {"CLIENTE 2", "LOJA"}}, 9)
          .value(0);
  // The billing address replaces street, number, district, city and postcode together, while the
  // name and nickname stay those of the register. Customer 2, with none, gets "Rua A 2" from its
  // street type, street and number.
  EXPECT_EQ(linhas.value(0), "CLIENTE 1 LTDA \rAtenção de:Ap1\rAv. Cobranca 9\rComercio\rFeira - BA - Cep:44000-000");
  EXPECT_EQ(linhas.value(1), "CLIENTE 2 LTDA \rAtenção de:Ap2\rRua A 2\rCentro\rSalvador - BA - Cep:40000-000");
  // A group size of 0 must neither fail nor loop: two customers give two groups.
  EXPECT_EQ(etiquetamov::EtiquetasDosClientes(&p.amb.db().Rede, {{"CLIENTE 1", "LOJA"}, {"CLIENTE 2", "LOJA"}}, 0).size(),
            2);
  // Another shop's customer of the name, entered first: the label is still
  // the one of the document's company's customer.
  p.executa("update cliente set empresa='LOJA' where fantasia='CLIENTE 2'");
  p.executa("insert into cliente (fantasia,nome,apelido,endereco,empresa) values "
            "('CLIENTE 2','OUTRA LOJA LTDA','Outro','Rua Errada','FILIAL')");
  // Moves the LOJA customers to higher record numbers, which makes the FILIAL namesake the earlier
  // one. A search by name that took the first record would print "Rua Errada".
  p.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  EXPECT_EQ(etiquetamov::EtiquetasDosClientes(&p.amb.db().Rede, {{"CLIENTE 2", "LOJA"}}, 1).value(0).value(0),
            linhas.value(1));

  // The pick lists of the customer's return and of the losses.
  tipo(tela, "Devolução do Cliente");
  // Fills the lists for the type chosen just above; the check then looks for the column by name,
  // ignoring case, among the visible ones.
  MontaPicktList(tela);
  for (TColumn* c : tela.DbgVenda->ColunasVisiveis())
    if (c->FieldName().compare(QLatin1String("tipoemissaonota"), Qt::CaseInsensitive) == 0)
      EXPECT_EQ(c->PickList, (QStringList{"P", "T"}));
}

TEST_F(ModelosTelaTest, LoteDeEtiquetasDaCompraPorTamanho) {
  // CAM has a label description and will get sizes. SIM has neither, so its label falls back to
  // the item's own description, "Produto SIM".
  p.executa("insert into estoque (empresa,codigo,descricao,descricaoetiqueta,precovenda,estoqueextra1) values "
            "('LOJA','CAM','CAMISA','CAMISA ETQ',50,'X1'),('LOJA','SIM','SIMPLES','',9,'E')");
  const QString est = p.valor("select recno from estoque where codigo='CAM'");
  p.executa("insert into gradedesc1 (gradedesc1) values ('P'),('M'),('G')");
  // One row for each size, with a supplier code made from it (F-P, F-M, F-G), so that a code
  // printed beside the wrong size is noticed.
  p.executa("insert into grade (id_estoque,id_gradedesc1,codigofornecedor) select " + est +
            ",recno,concat('F-',gradedesc1) from gradedesc1");
  cabecalho("venda", "CP-00000001/a0", "2", "FORNECEDOR", 10);
  item("vendadet", "CP-00000001/a0", "CAM", 10, "2");
  item("vendadet", "CP-00000001/a0", "SIM", 9, "2");
  // This code is not in the stock register, so the item yields no line in the batch.
  item("vendadet", "CP-00000001/a0", "NAOHA", 9, "2");
  item("vendadet", "CP-00000001/a0", "SIM", 9, "R");
  // Two boxes of 12 of SIM: a label for each of its 24 units.
  p.executa("update vendadet set qtde=2,qtderelacionada=12 where codigo='SIM' and tipo='2'");
  const QString vd = p.valor("select recno from vendadet where codigo='CAM'");
  // First movement of CAM: 2 of P, 1 of M and 3 of G.
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,qtde) select 'vendadet'," + vd +
            ",grade.recno,case gradedesc1 when 'P' then 2 when 'M' then 1 else 3 end from grade join gradedesc1 on "
            "gradedesc1.recno=grade.id_gradedesc1");
  // A second movement of size P for the same item: the batch must add it to the first, 2 + 4 = 6,
  // in a single line.
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,qtde) select 'vendadet'," + vd +
            ",grade.recno,4 from grade join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 where gradedesc1='P'");
  // A service order's lines that bear the recnos of CAM's and SIM's items: not theirs.
  const QString simples = p.valor("select min(recno) from vendadet where codigo='SIM'");
  // Same identifiers under another table name. If the batch ignored the tabela column, G would
  // come to 3 + 5 = 8 and SIM, which has no sizes, would gain one.
  for (const QString& r : {vd, simples})
    p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,qtde) select 'osdet'," + r +
              ",grade.recno,5 from grade join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 where gradedesc1='G'");
  int abertos = 0;
  // A counter takes the place of the label generator's window, so the click fills the work table
  // and returns; one click must open it once.
  DefineGeradorEtiquetasMovimento([&abertos](QWidget*) { ++abertos; });
  TEstoqueSaida tela(sessaoMod("[Compra] Nota Simples A4"));
  tela.Show();
  tipo(tela, "Compra");
  ASSERT_TRUE(tela.BtEtiqueta->isEnabled());
  clica(tela.BtEtiqueta);
  EXPECT_EQ(abertos, 1);
  // Adding 0e0 turns decimals into floating point, which drops trailing zeros. concat_ws skips
  // nulls but keeps empty strings, so SIM shows its empty supplier code between two bars and
  // nothing for its absent size. The price is the register's sale price, 50, not the purchase's
  // 10.
  EXPECT_EQ(p.amb.linhas("select concat_ws('|',codigo,codigofornecedor,descricao,gradedesc1,qtde+0e0,precovenda+0e0) "
                         "from " +
                         p.amb.bancoTmp() + ".tempdetalhea0 order by recno"),
            (QStringList{"CAM|F-G|CAMISA ETQ|G|3|50", "CAM|F-M|CAMISA ETQ|M|1|50", "CAM|F-P|CAMISA ETQ|P|6|50",
                         "SIM||Produto SIM|24|9"}));
}

}  // namespace
}  // namespace kvtest
