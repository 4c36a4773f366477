// The product data module on the test server: the new-product defaults, the code
// suggestion, the default charge percentages and the entry of code and barcode.
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

using NovoProduto = ProdutosTeste;

TEST_F(NovoProduto, SugestaoDeCodigo) {
  struct Caso {
    const char* nome;
    std::initializer_list<const char*> codigos;
    bool filtro;
    const char* condicao;
    const char* esperado;
  };
  const Caso casos[] = {
      {"empresa sem códigos numéricos", {"LOJA:ABC", "OUTRA:777"}, false, "", "00001"},
      {"código com letra ignorado, largura 4", {"LOJA:0007", "LOJA:0008", "LOJA:A10"}, false, "", "0009"},
      {"maior número manda na largura", {"LOJA:00099", "LOJA:100", "LOJA:1.5"}, false, "", "101"},
      {"filtro segue os filtrados",
       {"LOJA:00010|grupo='X'", "LOJA:00030|grupo='X'", "LOJA:00090|grupo='Y'"},
       true,
       " where grupo='X'",
       "00031"},
      {"filtro cai no próximo da empresa quando o código existe",
       {"LOJA:00050|grupo='X'", "LOJA:00051|grupo='Y'", "LOJA:00060|grupo='Y'"},
       true,
       " where grupo='X'",
       "00061"},
      {"filtro sem código numérico sugere 1 mesmo existente",
       {"LOJA:ABC|grupo='X'", "LOJA:00001|grupo='Y'", "LOJA:00002|grupo='Y'"},
       true,
       " where grupo='X'",
       "00001"},
      {"filtro vazio: todos os produtos de todas as empresas", {"LOJA:00002", "OUTRA:00008"}, true, "", "00009"},
  };
  // The alerts of the suggestion itself (the fixture may have shown its own
  // before, such as a new workstation's settings being created).
  const qsizetype alertasAntes = p.roteiro.alertas().size();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from estoque");
    produtos(c.codigos);
    tela.filtro = c.filtro;
    tela.condicao = QString::fromUtf8(c.condicao);
    EXPECT_EQ(modulo->SugerirCodigoProduto("LOJA"), QString::fromLatin1(c.esperado));
  }
  const QStringList alertas = p.roteiro.alertas().mid(alertasAntes);
  ASSERT_FALSE(alertas.isEmpty());
  EXPECT_EQ(alertas.first(), "Tentando Sugerir Código");
  EXPECT_EQ(alertas.last(), "");
}

TEST_F(NovoProduto, InclusaoPreencheOsPadroesESugereOCodigo) {
  GuardaGlobal liga{estoquesugerircodigo, true};
  produtos({"LOJA:0041", "FILIAL:0099"});
  abre("select * from estoque where codigo='0041'");
  // The include button binds the insert start for its one append.
  modulo->Estoque.BeforeInsert = [this](TDataSet* d) { modulo->EstoqueBeforeInsert(d); };
  modulo->Estoque.Append();
  const auto campo = [this](const char* c) { return modulo->Estoque.FieldByName(c)->AsString(); };
  EXPECT_EQ(campo("empresa"), "LOJA");
  EXPECT_EQ(campo("codigo"), "0042");
  EXPECT_EQ(modulo->LarguraCodigo(), 4);
  for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{{"tipoproduto", "Produto"},
                                                                             {"imfast", "0"},
                                                                             {"pesavel", "N"},
                                                                             {"ativo", "S"},
                                                                             {"cobraricms", "F"},
                                                                             {"cobraricmssn", "F"},
                                                                             {"cobraricmssubstituicao", "F"},
                                                                             {"dificmscusto", "F"}})
    EXPECT_EQ(campo(c), v) << c;
  EXPECT_FALSE(campo("atualizadodatahora").isEmpty());
  EXPECT_EQ(tela.status[0], "Inclusão");
  EXPECT_EQ(tela.colunas, QStringList({"DbgEstoque.codigo"}));
}

TEST_F(NovoProduto, SemEmpresaAInclusaoECancelada) {
  kvtest::GuardaEmpresa semEmpresa{QString()};
  modulo->DefineSessao(SessaoDoPrograma());
  abre("select * from estoque");
  semAborto([&] { modulo->Estoque.Append(); });
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_EQ(textos(), QStringList({"Ana, é necessário definir a empresa antes de efetivar a solicitação !!!"}));
}

TEST_F(NovoProduto, InclusaoSoComOBotaoESemLinhas) {
  produtos({"LOJA:1"});
  abre("select * from estoque");
  semAborto([&] { modulo->Estoque.Append(); });
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  p.executa("delete from estoque");
  abre("select * from estoque");
  tela.desligados << "BtIncluir";
  semAborto([&] { modulo->Estoque.Append(); });
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse);
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(NovoProduto, PercentuaisPadraoZeradosSoNaPrimeiraInclusao) {
  p.executa(
      "update configsped set Per_Suframa=0,Per_cssl=0,Per_uea=0,Per_fmpes=0,Per_creditoestimulo=0,Per_fti=0,"
      "Per_ext01=0,Per_ext02=0,Per_ext03=0,Per_ext04=0");
  abre("select * from estoque");
  for (int vez = 0; vez < 2; ++vez) {
    modulo->Estoque.Append();
    for (const char* c : {"suframa", "cssl", "uea", "fmpes", "creditoestimulo", "imp_fti", "imp_ext01", "imp_ext04"})
      EXPECT_EQ(modulo->Estoque.FieldByName(c)->IsNull(), vez == 1) << c << " vez " << vez;
    modulo->Estoque.Cancel();
  }
}

TEST_F(NovoProduto, PercentuaisPadraoCopiados) {
  p.executa(
      "update configsped set Per_Suframa=1.5,Per_cssl=2,Per_uea=0,Per_fmpes=0,Per_creditoestimulo=0,Per_fti=3,"
      "Per_ext01=0,Per_ext02=0,Per_ext03=0,Per_ext04=4");
  abre("select * from estoque");
  for (int vez = 0; vez < 2; ++vez) {
    modulo->Estoque.Append();
    for (const auto& [c, v] : std::vector<std::pair<const char*, double>>{
             {"suframa", 1.5}, {"cssl", 2}, {"imp_fti", 3}, {"imp_ext04", 4}, {"uea", 0}})
      EXPECT_DOUBLE_EQ(modulo->Estoque.FieldByName(c)->AsFloat(), v) << c;
    modulo->Estoque.Cancel();
  }
}

using EntradaCodigo = ProdutosTeste;

TEST_F(EntradaCodigo, CodigoEBarrasUnicosNaEmpresa) {
  produtos({"LOJA:001|codigofornecedor='789'", "OUTRA:002|codigofornecedor='555'"});
  abre("select * from estoque where 1=0");
  modulo->Estoque.Append();
  TField* codigo = modulo->Estoque.FieldByName("codigo");
  TField* barras = modulo->Estoque.FieldByName("codigofornecedor");
  struct Caso {
    TField* campo;
    const char* texto;
    const char* mensagem;  // empty: accepted
    const char* gravado;
  };
  const Caso casos[] = {
      {codigo, "001", "Ana, código já cadastrado !!!", ""},
      {codigo, "002", "", "002"},
      {codigo, "", "Ana, código não pode ficar em branco !!!", "002"},
      {codigo, "x'9", "", "X9"},
      {barras, "789", "Ana, código de Fornecedor já Cadastrado !!!", ""},
      {barras, "555", "", "555"},
      {barras, "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    p.roteiro.limpa();
    semAborto([&] {
      if (c.campo == codigo) modulo->EstoqueCODIGOSetText(c.campo, QString::fromUtf8(c.texto));
      else modulo->EstoqueCODIGOFORNECEDORSetText(c.campo, QString::fromUtf8(c.texto));
    });
    EXPECT_EQ(textos(), *c.mensagem ? QStringList({QString::fromUtf8(c.mensagem)}) : QStringList());
    EXPECT_EQ(c.campo->AsString(), QString::fromUtf8(c.gravado));
  }
  // A shop selling by EAN-13 registers the 13 digits as the barcode, whole; a
  // text longer than its column is refused naming the field, never cut.
  const struct {
    const char* campo;
    QString texto, mensagem, gravado;
  } tamanhos[] = {
      {"codigofornecedor", "7891000100103", "", "7891000100103"},
      {"codigo", "7891000100103",
       "Ana, o campo [Código] aceita no máximo 11 caracteres e foram digitados 13, nada foi gravado !!!", "002"},
      {"descricao", QString(500, u'A'),
       "Ana, o campo [Descrição] aceita no máximo 80 caracteres e foram digitados 500, nada foi gravado !!!", ""},
      {"descricao", QString(80, u'B'), "", QString(80, u'B')},
  };
  codigo->SetAsString("002");
  for (const auto& c : tamanhos) {
    SCOPED_TRACE(c.campo);
    p.roteiro.limpa();
    TField* f = modulo->Estoque.FieldByName(c.campo);
    semAborto([&] { f->SetText(c.texto); });
    EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_EQ(f->AsString(), c.gravado);
  }
  modulo->Estoque.Cancel();

  // Editing: its own code is kept, another product's refused.
  produtos({"LOJA:003"});
  abre("select * from estoque where empresa='LOJA' and codigo='003'");
  modulo->Estoque.Edit();
  codigo = modulo->Estoque.FieldByName("codigo");
  modulo->EstoqueCODIGOSetText(codigo, "003");
  EXPECT_EQ(codigo->AsString(), "003");
  semAborto([&] { modulo->EstoqueCODIGOSetText(codigo, "001"); });
  EXPECT_EQ(codigo->AsString(), "003");
  EXPECT_EQ(textos().last(), "Ana, código já Cadastrado !!!");
}

TEST(LegendaProduto, KindLegendAndWarnings) {
  struct Caso {
    const char *tipo, *ativo;
    double saldo, minimo;
    const char *empresa, *legenda, *aviso;
  };
  const Caso casos[] = {
      {"Serviço", "N", 0, 0, "LOJA", "Produto Azul = Serviço", ""},
      {"Produto", "S", -1, -5, "LOJA", "Produto Vermelho = Negativo", ""},
      {"Produto", "N", -1, 0, "LOJA", "Produto Amarelo = Inativo", " Saldo Abaixo do Mínimo !!!"},
      {"Locação", "S", 1, 0, "OUTRA", "Produto Laranja = Locação", " Ítem de Empresa diferente da Empresa Padrão !!!"},
      {"Matéria Prima", "S", 0, 2, "OUTRA", "Produto Verde = Mat Prima", " Saldo Abaixo do Mínimo !!!"},
      {"Produto", "S", 3, 0, "LOJA", "Produto", ""},
  };
  for (const Caso& c : casos) {
    const auto l = TEstoqueArquivos::LegendaDoProduto(QString::fromUtf8(c.tipo), c.ativo, c.saldo, c.minimo, c.empresa,
                                                      QStringLiteral("LOJA"));
    EXPECT_EQ(l.Tipo, QString::fromUtf8(c.legenda));
    EXPECT_EQ(l.Aviso, QString::fromUtf8(c.aviso));
  }
}

}  // namespace
}  // namespace kvtest
