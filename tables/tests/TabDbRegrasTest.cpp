// The before-post rules of the lookup tables on the test server: a refused row
// shows its message with its column selected and writes nothing; a row that
// passes is stored with the values the rules derive.
#include "db/UntFuncoesSql_Lancamento.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tables/TabCatalogo.h"
#include "tables/tests/TabDbRegrasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

// One case runs in three steps: preparo readies the database, valores are typed into a new row,
// and the post either refuses it or stores it. The rows of the tables below are brace lists
// matched to these fields by position, so a new field belongs at the end with a default, as
// confere and esperado have; a refused case can then stop at coluna.
struct CasoAntes {
  // Also becomes the last part of the test's name through the lambda that closes each
  // instantiation. Googletest accepts just letters, digits and underscores there and wants no
  // duplicates within one instantiation, so blanks and accents stay out of it.
  const char* nome;
  // Run in list order before the dataset is opened. Order counts: the delete of a table comes
  // before the insert that seeds it, otherwise the seeded row would go too.
  QStringList preparo;
  const char* tabela;  // the table of TabGen, or a dedicated dataset (capital first letter, ccustop)
  // Set in list order through each field's text, as a user would type them. An empty list is a
  // valid case: the row is posted with nothing typed, and whatever it then holds was filled in by
  // the module.
  std::vector<std::pair<const char*, const char*>> valores;  // typed into a new row
  // The nickname is joined with nothing in between, so the text brings its own separator: ", ativo
  // só..." is expected as "Ana, ativo só...". A leading '!' marks a message shown without the
  // nickname; the mark is cut off before comparing, so "!Tanque [ T1 ]..." is expected as "Tanque
  // [ T1 ]...".
  const char* mensagem;                                      // after the nickname; empty: stored
  // Looked at just for refused rows, and compared with case: a rule may select the column under
  // another spelling than the one typed, as the laboratory cases do, which type "descricao" and
  // expect "Descricao".
  const char* coluna;                                        // the column selected ("" none)
  // Should yield a single value, which is why the cases empty the table first or narrow the
  // statement with a where. Left empty, the check ends at the row count.
  const char* confere = "";                                  // a statement read once the row is stored
  // Compared as text, numbers included. An empty text is a real expectation when confere is given:
  // the dismissal without a registered worker must store an empty funcao.
  const char* esperado = "";
};

// The case by its name in the test's output.
void PrintTo(const CasoAntes& c, std::ostream* os) { *os << c.nome; }

// The first statement of a0's write that 12's change must precede: the locked
// read of the rows the record names (the write's first statement when it names
// any, and 12's change would wait for it), else the row's own insert or update.
// 12's change then lands after the rules looked and before the write reads.
bool AntesDaEscrita(const QString& Sql, const QString& Escrita) {
  // Both tests respect case, so Escrita must be spelled as the write itself is, in lower case and
  // with the physical table name. A record that names other rows is met at its locked read; one
  // without such a read is met at its own statement, so the same hook serves both kinds.
  return Sql.contains(QStringLiteral(" lock in share mode")) || Sql.startsWith(Escrita);
}

// Joins the shared fixture (module, screen double, message log) to a CasoAntes parameter, so the
// six instantiations below run one test body over their own lists. A new rule usually needs just a
// new row in one of the lists.
class TabAntesGravar : public TabRegrasTeste, public ::testing::WithParamInterface<CasoAntes> {};

// The body splits on the expected message. Empty: no message, the dataset back in browse, one row
// more and, if asked, the derived value read from the database. Otherwise: exactly that message,
// the dataset still in insert, the same number of rows and the right column selected. Checking
// state and count together tells a real refusal from a message shown over a row that was stored
// anyway.
TEST_P(TabAntesGravar, RecusaNaColunaOuGravaODerivado) {
  const CasoAntes& c = GetParam();
  // Tables the start leaves to their own screens.
  if (QString::fromLatin1(c.tabela) == u"perfilgrupo") p.modulo->CriaPerfilGrupo(nullptr, p.rede());
  // Has to follow the creation of perfilgrupo above, since those cases begin by deleting from it,
  // and to precede the opening and the count below, so that both see the prepared rows.
  for (const QString& sql : c.preparo) p.executa(sql);
  const QString nome = QString::fromLatin1(c.tabela);
  // Tells the two kinds of dataset apart by spelling: "Kit" or "PetVacina" ask for a dataset of
  // their own, "kit" would go through the generic one. ccustop is written in lower case yet has
  // its own dataset, so it is named here. The first character is read without a check, so a case
  // must name a table.
  const bool dedicado = nome.front().isUpper() || nome == u"ccustop";
  TZQuery* dados = &tabela.TabGen;
  // The capital is just a marker for this test; the statements use the lower-case table name, so
  // "PetVacina" is counted in petvacina.
  const QString fisica = nome.toLower();
  if (dedicado) {
    // A dedicated dataset carries its own SQL, so it is opened with the text it already holds,
    // where the generic one is given a select on the table. The assertion ends the case if the
    // open fails, since appending to a closed dataset would say nothing about the rules.
    dados = tabela.Dedicado(nome);
    ASSERT_TRUE(AbreConsulta(dados, p.rede(), dados->SQL.Text()));
  } else {
    abre(QStringLiteral("select * from ") + fisica);
  }
  const QString contagem = QStringLiteral("select count(*) from ") + fisica;
  // Taken after the preparation and before the append. Cases compare with this number and not with
  // zero, because some seed a row (the repeated envelope starts at 1 and must stay at 1) and some,
  // like the account cases, do not empty their table.
  const QString antes = valor(contagem);
  dados->Append();
  // The names and values are UTF-8 in the source, and values such as "São Paulo" or "sim ou não"
  // need that decoding; column names are plain ASCII, so Latin-1 serves them.
  for (const auto& [campo, v] : c.valores)
    dados->FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromUtf8(v));
  // The result is read afterwards from the messages, the dataset's state and the database, so the
  // branches below need no return value from the post.
  posta(*dados);
  const QString mensagem = QString::fromUtf8(c.mensagem);
  if (mensagem.isEmpty()) {
    // The messages are printed on failure, which names the rule that refused a row expected to
    // pass.
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    // A dataset returns to browse once its post goes through; still being in insert would mean
    // that the row was held back without a message.
    EXPECT_EQ(dados->State(), dsBrowse);
    // One more than before, not a fixed total: the payment form repeated in another company goes
    // from 1 row to 2.
    EXPECT_EQ(valor(contagem).toInt(), antes.toInt() + 1);
    // Tests the first character, so the empty default skips the read. The value comes from the
    // database and not from the dataset's fields, which shows that the derived value was really
    // written.
    if (*c.confere) {
      EXPECT_EQ(valor(QString::fromUtf8(c.confere)), QString::fromUtf8(c.esperado));
    }
  } else {
    // The whole list is compared, so a second message after the right one fails the case as well.
    // This also pins a rule that must stop at its first complaint.
    EXPECT_EQ(textos(),
              QStringList({mensagem.startsWith(u'!') ? mensagem.mid(1) : QString(QStringLiteral("Ana") + mensagem)}));
    // The typed row must survive the refusal so the user can correct it and post again; several
    // tests further down rely on this by posting the same row twice.
    EXPECT_EQ(dados->State(), dsInsert);
    EXPECT_EQ(valor(contagem), antes);
    // value(0) gives an empty text when nothing was selected, which is how a case with "" as its
    // column passes without a branch of its own.
    EXPECT_EQ(telaDetalhe.colunasSelecionadas.value(0), QString::fromLatin1(c.coluna));
  }
}

// Two shops, so a case can seed a row for one and type the other. The cases that use it delete
// from empresa just before, which leaves exactly these two in the register.
const QString kEmpresas = QStringLiteral("insert into empresa (descricao) values ('LOJA'),('FILIAL')");

// Repetition is judged on the cleaned text: " aluguel " meets the stored "Aluguel", and "
// desistencia'" meets "Desistencia". An apostrophe is not treated alike everywhere: the plan
// refuses "d'agua" outright. A payment form repeats within its company, so CHEQUE is refused for
// LOJA again but stored for FILIAL, giving 2 rows. A one-letter choice must match as a whole, so
// "RD" is refused although R and D are both valid. Words are capitalised but "da" stays small:
// "aluguel da loja" is stored as "Aluguel da Loja".
INSTANTIATE_TEST_SUITE_P(
    Financeiro, TabAntesGravar,
    ::testing::Values(CasoAntes{"PlanoRepetidoComBrancos",
                                {"delete from ccustos",
                                 "insert into ccustos (descricao,tipox,ativo,empresa) values ('Aluguel','R','S','')"},
                                "ccustos",
                                {{"descricao", " aluguel "}, {"tipox", "R"}, {"Ativo", "S"}},
                                ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!",
                                "descricao"},
                      CasoAntes{"MotivoRepetidoComApostrofo",
                                {"delete from motivocancela",
                                 "insert into motivocancela (descricao) values ('Desistencia')"},
                                "motivocancela",
                                {{"descricao", " desistencia'"}},
                                ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!",
                                "descricao"},
                      CasoAntes{"MasterRepetidoComBrancos",
                                {"delete from master", "insert into master (descricao) values ('Geral')"},
                                "master",
                                {{"descricao", " geral"}},
                                ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!",
                                "descricao"},
                      CasoAntes{"CentroTipoX",
                                {"delete from ccustop"},
                                "ccustop",
                                {{"descricao", "LOJA 1"}, {"tipox", "X"}, {"ativo", "S"}},
                                ", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!",
                                "tipox"},
                      CasoAntes{"CentroTipoRD",
                                {"delete from ccustop"},
                                "ccustop",
                                {{"descricao", "LOJA 1"}, {"tipox", "RD"}, {"ativo", "S"}},
                                ", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!",
                                "tipox"},
                      CasoAntes{"CentroRepetido",
                                {"delete from ccustop", "insert into ccustop (descricao,empresa) values ('LOJA 1','')"},
                                "ccustop",
                                {{"descricao", "LOJA 1"}, {"tipox", "A"}, {"ativo", "S"}},
                                ", já existe um centro de resultado com essa descrição, verifique !!!",
                                "descricao"},
                      CasoAntes{"PlanoAtivoX",
                                {"delete from ccustos"},
                                "ccustos",
                                {{"descricao", "aluguel"}, {"tipox", "R"}, {"Ativo", "X"}},
                                ", ativo só pode ser (S=sim) ou (N=não) , Verifique !!!",
                                "Ativo"},
                      CasoAntes{"PlanoApostrofo",
                                {"delete from ccustos"},
                                "ccustos",
                                {{"descricao", "d'agua"}, {"tipox", "R"}, {"Ativo", "S"}},
                                ", não é permitido utilização de Apóstrofo !!!",
                                "descricao"},
                      CasoAntes{"PlanoEmCapitais",
                                {"delete from ccustos"},
                                "ccustos",
                                {{"descricao", "aluguel da loja"}, {"tipox", "R"}, {"Ativo", "S"}},
                                "",
                                "",
                                "select descricao from ccustos",
                                "Aluguel da Loja"},
                      CasoAntes{"FormaRepetidaNaEmpresa",
                                {"delete from empresa", kEmpresas, "delete from formapag",
                                 "insert into formapag (empresa,descricao) values ('LOJA','CHEQUE')"},
                                "formapag",
                                {{"Empresa", "LOJA"}, {"Descricao", "CHEQUE"}},
                                ", já existe uma forma de pagamento para a empresa definida verifique !!!",
                                "Descricao"},
                      CasoAntes{"FormaRepetidaEmOutraEmpresa",
                                {"delete from empresa", kEmpresas, "delete from formapag",
                                 "insert into formapag (empresa,descricao) values ('LOJA','CHEQUE')"},
                                "formapag",
                                {{"Empresa", "FILIAL"}, {"Descricao", "CHEQUE"}},
                                "",
                                "",
                                "select count(*) from formapag where descricao='CHEQUE'",
                                "2"},
                      CasoAntes{"FormaPalavraReservada",
                                {"delete from formapag"},
                                "formapag",
                                {{"Descricao", "Vale"}},
                                ", esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!",
                                "Descricao"},
                      CasoAntes{"FormaRepique",
                                {"delete from formapag"},
                                "formapag",
                                {{"Descricao", "REPIQUE"}},
                                ", esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!",
                                "Descricao"},
                      CasoAntes{
                          "ContaSemBanco",
                          {"delete from empresa", kEmpresas, "delete from banco"},
                          "conta",
                          {{"Empresa", "LOJA"}, {"ClienteConta", "CAIXA"}, {"Tipo", "C"}, {"NomeBanco", "BANCO X"}},
                          ", Nome do Banco não Cadastrado, Verifique na Tabela de Bancos.",
                          "NomeBanco"},
                      // The kind is one letter: two of them, though within the
                      // letters allowed, are refused.
                      CasoAntes{"ContaTipoDeDuasLetras",
                                {"delete from empresa", kEmpresas},
                                "conta",
                                {{"Empresa", "LOJA"}, {"ClienteConta", "CAIXA"}, {"Tipo", "CS"}},
                                ", use Tipo (C = conta comum , I = investimentos S = sigilosa !!!",
                                "Tipo"},
                      CasoAntes{"EnvelopeRepetido",
                                {"delete from envelope", "insert into envelope (numero,usado) values ('4','N')"},
                                "envelope",
                                {{"Numero", "4"}, {"Usado", "N"}},
                                ", este número já existe não é possível duplicar !!!",
                                "Numero"},
                      CasoAntes{"EnvelopeUsadoX",
                                {"delete from envelope"},
                                "envelope",
                                {{"Numero", "4"}, {"Usado", "X"}},
                                ", o campo usado só pode ser prenchido com [S ou N] !!!",
                                "Usado"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The nature code loses its dot before the search for a duplicate: "5.102" is stored as "5102"
// and, in the next case, collides with a stored "5102". A city code drops blanks around it but
// must otherwise be a whole number. The drivers, references and seals type no owner, yet 77 and
// NFE come out in their rows: the module fills them from the document the screen belongs to, in
// the way tabela.Dono supplies them in the trailer test below. A driver with nothing typed is
// still stored, with empty CPF and name.
INSTANTIATE_TEST_SUITE_P(
    Fiscal, TabAntesGravar,
    ::testing::Values(
        CasoAntes{"NaturezaComPonto",
                  {"delete from natureza"},
                  "natureza",
                  {{"codigo", "5.102"}, {"descricao", "VENDA"}},
                  "",
                  "",
                  "select codigo from natureza",
                  "5102"},
        CasoAntes{"NaturezaRepetida",
                  {"delete from natureza", "insert into natureza (codigo,descricao) values ('5102','VENDA')"},
                  "natureza",
                  {{"codigo", "5.102"}, {"descricao", "OUTRA"}},
                  ", já existe essa natureza cadastrada, impossível duplicar, Verifique !!!",
                  "codigo"},
        CasoAntes{"CidadeCodigoComBranco",
                  {"delete from cidade"},
                  "cidade",
                  {{"Cidade", "São Paulo"}, {"CidadeCodigo", " 3550308"}},
                  "",
                  "",
                  "select cidadecodigo from cidade",
                  "3550308"},
        // A code that is no whole number is refused as typed, never stored as 0 or
        // with its slash dropped.
        CasoAntes{"CidadeCodigoComLetra",
                  {"delete from cidade"},
                  "cidade",
                  {{"Cidade", "São Paulo"}, {"CidadeCodigo", "35S0308"}},
                  ", o campo [Código da Cidade] não é um número válido !!!",
                  "CidadeCodigo"},
        CasoAntes{"CidadeCodigoComBarra",
                  {"delete from cidade"},
                  "cidade",
                  {{"Cidade", "São Paulo"}, {"CidadeCodigo", "3550/308"}},
                  ", o campo [Código da Cidade] não é um número válido !!!",
                  "CidadeCodigo"},
        CasoAntes{"CidadeCodigoRepetido",
                  {"delete from cidade", "insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308')"},
                  "cidade",
                  {{"Cidade", "Osasco"}, {"CidadeCodigo", "3550308"}},
                  ", já existe uma cidade com esse código, verifique !!!",
                  "CidadeCodigo"},
        CasoAntes{"CondutorTomaOCpfDoFuncionario",
                  {"delete from condutores", "delete from vendedor",
                   "insert into vendedor (apelido,nome,cpf) values ('ZE','JOSE SILVA','12345678909')"},
                  "condutores",
                  {{"nome", "JOSE SILVA"}},
                  "",
                  "",
                  "select concat(cpf,'/',id_tabela,'/',tipo) from condutores",
                  "12345678909/77/NFE"},
        CasoAntes{"CondutorSemNadaGravaVazio",
                  {"delete from condutores"},
                  "condutores",
                  {},
                  "",
                  "",
                  "select concat(coalesce(cpf,''),'/',coalesce(nome,'')) from condutores",
                  "/"},
        CasoAntes{"ReferenciaPrimeiraGanha1",
                  {"delete from notareferencia"},
                  "notareferencia",
                  {},
                  "",
                  "",
                  "select concat(id_referencia,'/',id_tabela) from notareferencia",
                  "1/77"},
        CasoAntes{"LacreComDestino",
                  {"delete from lacres"},
                  "lacres",
                  {},
                  "",
                  "",
                  "select concat(id_undtransporte,'/',destinolacre,'/',tipo) from lacres",
                  "77/D/NFE"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Interventions on a fiscal printer: the customer C1 owns the serial S1, C2 the serial S2.
const QStringList kIntervencao = {"delete from intervencao", "delete from cliente", "delete from veiculos",
                                  "insert into cliente (fantasia) values ('C1'),('C2')",
                                  "insert into veiculos (placa,cliente) values ('S1','C1'),('S2','C2')"};

// The name starts with a capital, so these run on the dedicated dataset. Seals are compared whole
// and across all pairs that are filled: numero1 and numero3 both "100" are refused at numero1 with
// numero2 left empty, while "12" beside "123" passes, which a search for one text inside the other
// would refuse. The column placa holds the printer's serial: S2 belongs to C2, so typing it for C1
// names both customers in the message, and the unregistered S9 has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Intervencao, TabAntesGravar,
    ::testing::Values(
        CasoAntes{"LacresIguais",
                  kIntervencao,
                  "Intervencao",
                  {{"cliente", "C1"}, {"placa", "S1"}, {"numero", "1"}, {"numero1", "100"}, {"numero3", "100"}},
                  ", Número do lacre 1 repedido. Verifique !!!",
                  "numero1"},
        CasoAntes{"Lacre12Ao123",
                  kIntervencao,
                  "Intervencao",
                  {{"cliente", "C1"}, {"placa", "S1"}, {"numero", "1"}, {"numero1", "12"}, {"numero2", "123"}},
                  "",
                  "",
                  "select concat(numero1,'/',numero2) from intervencao",
                  "12/123"},
        CasoAntes{"SerialDeOutroCliente",
                  kIntervencao,
                  "Intervencao",
                  {{"cliente", "C1"}, {"placa", "S2"}, {"numero", "1"}},
                  ", Serial Cadastrado para [C2] diferente de [C1] Verifique !!!",
                  "placa"},
        CasoAntes{"SerialDesconhecido",
                  kIntervencao,
                  "Intervencao",
                  {{"cliente", "C1"}, {"placa", "S9"}, {"numero", "1"}},
                  ", Serial não Cadastrado na Tabela de Seriais de Impressora. Verifique !!!",
                  "placa"}),
    [](const auto& i) { return std::string(i.param.nome); });

// A unit of "'" is cleaned to nothing and so counts as blank. The related quantity may be a
// fraction: 0.5 passes where 1 is refused, and 12 for a unit related to itself fails on the unit.
// A kit code must clash with neither code of a product: K1 is the factory code and 10 the internal
// code of the same one, and the messages differ. The typed 2.6 becomes kitqtde 3. A table's number
// is padded to three digits, "7" to "007", before the duplicate check, while "BLC" is kept as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Estoque, TabAntesGravar,
    ::testing::Values(
        // A description typed with blanks around or an apostrophe is the one
        // stored without them: the unit already there, not a second "UN".
        CasoAntes{"UnidadeRepetidaComBrancos",
                  {"delete from unidade", "insert into unidade (descricao) values ('UN')"},
                  "unidade",
                  {{"descricao", " UN "}},
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!",
                  "descricao"},
        CasoAntes{"UnidadeRepetidaComApostrofo",
                  {"delete from unidade", "insert into unidade (descricao) values ('UN')"},
                  "unidade",
                  {{"descricao", "UN'"}},
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!",
                  "descricao"},
        CasoAntes{"UnidadeSoApostrofo",
                  {"delete from unidade"},
                  "unidade",
                  {{"descricao", "'"}},
                  ", não pode ficar em branco !!!",
                  "descricao"},
        CasoAntes{"UnidadeRelacionadaEla",
                  {"delete from unidade"},
                  "unidade",
                  {{"descricao", "cx"}, {"unidade", "CX"}, {"relacao", "12"}},
                  ", a unidade relacionada nao pode ser a mesma da unidade padrão !!!",
                  "unidade"},
        CasoAntes{"UnidadeRelacao1",
                  {"delete from unidade", "insert into unidade (descricao) values ('UN')"},
                  "unidade",
                  {{"descricao", "CX"}, {"unidade", "UN"}, {"relacao", "1"}},
                  ", a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!",
                  "relacao"},
        CasoAntes{"UnidadeRelacaoMeia",
                  {"delete from unidade", "insert into unidade (descricao) values ('UN')"},
                  "unidade",
                  {{"descricao", "cx"}, {"unidade", "un"}, {"relacao", "0.5"}},
                  "",
                  "",
                  "select concat(descricao,'/',unidade) from unidade where descricao<>'UN'",
                  "CX/UN"},
        CasoAntes{"UnidadeRelacionadaInexistente",
                  {"delete from unidade"},
                  "unidade",
                  {{"descricao", "CX"}, {"unidade", "PCT"}, {"relacao", "12"}},
                  ", unidade relacionada não existe, Verifique !!!",
                  "unidade"},
        CasoAntes{"QuantidadeSemUnidade",
                  {"delete from unidade"},
                  "unidade",
                  {{"descricao", "CX"}, {"relacao", "3"}},
                  ", a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!",
                  "relacao"},
        CasoAntes{"KitComCodigoDeFabrica",
                  {"delete from kit", "delete from estoque",
                   "insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','10','K1'),('LOJA','20','')"},
                  "Kit",
                  {{"empresa", "LOJA"}, {"kitcodigo", "K1"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "1"}},
                  ", já existe um produto com esse código de fabrica impossível aceitar.",
                  "kitcodigo"},
        CasoAntes{"KitComCodigoInterno",
                  {"delete from kit", "delete from estoque",
                   "insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','10','K1'),('LOJA','20','')"},
                  "Kit",
                  {{"empresa", "LOJA"}, {"kitcodigo", "10"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "1"}},
                  ", já existe um produto com esse código interno impossível aceitar.",
                  "kitcodigo"},
        CasoAntes{"KitQuantidadeArredondada",
                  {"delete from kit", "delete from estoque",
                   "insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','20','')"},
                  "Kit",
                  {{"empresa", "LOJA"}, {"kitcodigo", "K9"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "2.6"}},
                  "",
                  "",
                  "select kitqtde from kit",
                  "3"},
        CasoAntes{"MesaSeteVira007",
                  {"delete from mesas"},
                  "mesas",
                  {{"mesanumero", "7"},
                   {"Mesa", "7"},
                   {"Empresa", "LOJA"},
                   {"fumante", "N"},
                   {"PrecoPromocao", "N"},
                   {"CobrarServicos", "S"}},
                  "",
                  "",
                  "select concat(mesa,'/',situacao) from mesas",
                  "007/L"},
        CasoAntes{"Mesa007Repetida",
                  {"delete from mesas", "insert into mesas (mesa,mesanumero,empresa) values ('007',7,'LOJA')"},
                  "mesas",
                  {{"mesanumero", "7"},
                   {"Mesa", "7"},
                   {"Empresa", "LOJA"},
                   {"fumante", "N"},
                   {"PrecoPromocao", "N"},
                   {"CobrarServicos", "S"}},
                  ", Número [007] de Mesa já existe, Verifique !!!",
                  "Mesa"},
        CasoAntes{"MesaBalcao",
                  {"delete from mesas"},
                  "mesas",
                  {{"mesanumero", "99"},
                   {"Mesa", "BLC"},
                   {"Empresa", "LOJA"},
                   {"fumante", "N"},
                   {"PrecoPromocao", "N"},
                   {"CobrarServicos", "N"}},
                  "",
                  "",
                  "select mesa from mesas",
                  "BLC"},
        // A fixed choice takes one of its options whole: the comma between
        // them, or two letters together, is none.
        CasoAntes{"BicoComStatusVirgula",
                  {"delete from bomba", "delete from tanque", "insert into tanque (nome,empresa) values ('T1','LOJA')"},
                  "bomba",
                  {{"Nome", "01"},
                   {"preco", "5.5"},
                   {"tanque", "T1"},
                   {"Tipo_medicao", "1"},
                   {"empresa", "LOJA"},
                   {"status", ","}},
                  "!o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!",
                  "status"},
        CasoAntes{"MesaFumanteSimENao",
                  {"delete from mesas"},
                  "mesas",
                  {{"mesanumero", "8"},
                   {"Mesa", "8"},
                   {"Empresa", "LOJA"},
                   {"fumante", "SN"},
                   {"PrecoPromocao", "N"},
                   {"CobrarServicos", "S"}},
                  ", fumante só pode ser ( S=sim ou N=não ) verifique !!!",
                  "fumante"},
        CasoAntes{"BicoSemTanque",
                  {"delete from bomba", "delete from tanque"},
                  "bomba",
                  {{"Nome", "01"},
                   {"preco", "5.5"},
                   {"tanque", "T1"},
                   {"Tipo_medicao", "1"},
                   {"empresa", "LOJA"},
                   {"status", "L"}},
                  "!Tanque [ T1 ] Empresa [ LOJA ] não cadastrado na tabela de tanques, verifique.",
                  "tanque"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The messages here that begin with a blank select no column, hence the "" expected. The profile
// group's forbidden characters are looked for one kind after the other, not from left to right:
// "<CAIXA[1]>" has its "<" first, yet the message names "[". "maria da silva" is capitalised with
// "da" left small. The mail case types a confirmation time without the person who confirmed, and
// the column selected is the one to be filled, QuemConfirmou, not the date that raised the
// complaint.
INSTANTIATE_TEST_SUITE_P(Pessoas, TabAntesGravar,
                         ::testing::Values(CasoAntes{"IndicacaoEmCapitais",
                                                     {"delete from indica"},
                                                     "indica",
                                                     {{"indicacao", "maria da silva"}},
                                                     "",
                                                     "",
                                                     "select indicacao from indica",
                                                     "Maria da Silva"},
                                           CasoAntes{"AtividadeEmBranco",
                                                     {"delete from atividad"},
                                                     "atividad",
                                                     {{"atividade", ""}},
                                                     " não pode ficar em branco, Verifique !!!",
                                                     ""},
                                           CasoAntes{"PesquisaNota",
                                                     {"delete from pesquisaper"},
                                                     "pesquisaper",
                                                     {{"nomepesquisa", "ATENDIMENTO"}, {"tipo", "nota"}},
                                                     "",
                                                     "",
                                                     "select tipo from pesquisaper",
                                                     "nota"},
                                           CasoAntes{"PesquisaSimOuNao",
                                                     {"delete from pesquisaper"},
                                                     "pesquisaper",
                                                     {{"nomepesquisa", "ATENDIMENTO"}, {"tipo", "sim ou não"}},
                                                     "",
                                                     "",
                                                     "select tipo from pesquisaper",
                                                     "sim ou não"},
                                           // "sim" is a part of "sim ou não", no type: the survey
                                           // would be answered by notes.
                                           CasoAntes{"PesquisaSoSim",
                                                     {"delete from pesquisaper"},
                                                     "pesquisaper",
                                                     {{"nomepesquisa", "ATENDIMENTO"}, {"tipo", "sim"}},
                                                     " tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!",
                                                     ""},
                                           CasoAntes{"PesquisaTalvez",
                                                     {"delete from pesquisaper"},
                                                     "pesquisaper",
                                                     {{"nomepesquisa", "ATENDIMENTO"}, {"tipo", "talvez"}},
                                                     " tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!",
                                                     ""},
                                           CasoAntes{"GrupoPerfilMenorQue",
                                                     {"delete from perfilgrupo"},
                                                     "perfilgrupo",
                                                     {{"Descricao", "CAIXA<1>"}},
                                                     ", não é permitido -> < no Grupo Perfil.",
                                                     "Descricao"},
                                           CasoAntes{"GrupoPerfilColcheteAntes",
                                                     {"delete from perfilgrupo"},
                                                     "perfilgrupo",
                                                     {{"Descricao", "<CAIXA[1]>"}},
                                                     ", não é permitido -> [ no Grupo Perfil.",
                                                     "Descricao"},
                                           CasoAntes{"CorreioConfirmadoSemQuem",
                                                     {"delete from correio", "delete from cliente",
                                                      "insert into cliente (fantasia) values ('C1')"},
                                                     "correio",
                                                     {{"Fantasia", "C1"},
                                                      {"Objeto", "CAIXA"},
                                                      {"Meio", "SEDEX"},
                                                      {"Documento", "VN-1"},
                                                      {"DataHoraConfirmacao", "01/02/2026 10:00:00"}},
                                                     ", data da confirmação preenchida sem Quem Confirmou !!!",
                                                     "QuemConfirmou"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Cleaning comes before both laboratory checks: " lab vet " meets the stored "Lab Vet", and " ' "
// ends up empty and is refused as blank. The vaccine's type is matched without regard to case but
// stored in the list's spelling, "adulto" as "Adulto". A dismissal copies the worker's funcao,
// CAIXA; with no such worker the row is still stored, with funcao empty, so the lookup there fills
// in a value and does not guard the row.
INSTANTIATE_TEST_SUITE_P(
    Saude, TabAntesGravar,
    ::testing::Values(CasoAntes{"LaboratorioRepetidoComBrancos",
                                {"delete from petlaboratorio",
                                 "insert into petlaboratorio (id_laboratorio,descricao) values (5,'Lab Vet')"},
                                "petlaboratorio",
                                {{"descricao", " lab vet "}},
                                ", já existe essa nome cadastrado, impossível duplicar, Verifique !!!",
                                "Descricao"},
                      CasoAntes{"LaboratorioSoBrancosEApostrofo",
                                {"delete from petlaboratorio"},
                                "petlaboratorio",
                                {{"descricao", " ' "}},
                                ", nome do laboratório não pode ficar em branco !!!",
                                "Descricao"},
                      CasoAntes{"VacinaAdulto",
                                {"delete from petvacina"},
                                "PetVacina",
                                {{"tipo", "adulto"}, {"id_estoque", "5"}, {"dose", "1"}},
                                "",
                                "",
                                "select tipo from petvacina",
                                "Adulto"},
                      CasoAntes{"VacinaJovem",
                                {"delete from petvacina"},
                                "PetVacina",
                                {{"tipo", "jovem"}, {"id_estoque", "5"}, {"dose", "1"}},
                                ", o tipo da vacina só pode ser (Filhote ou Adulto) !!!",
                                "tipo"},
                      CasoAntes{"EspecialidadeRepetida",
                                {"delete from espdente", "insert into espdente (descricao) values ('ORTODONTIA')"},
                                "espdente",
                                {{"descricao", "ORTODONTIA"}},
                                " já existe esta descrição !!!",
                                ""},
                      CasoAntes{"EspecialidadeComApostrofo",
                                {"delete from espdente"},
                                "espdente",
                                {{"descricao", "d'olhos"}},
                                " não é permitido apóstrofo !!!",
                                "descricao"},
                      CasoAntes{"PatologiaComApostrofo",
                                {"delete from petpatologia"},
                                "petpatologia",
                                {{"codigo", "1"}, {"descricao", "olho d'agua"}},
                                " não é permitido Apóstrofo !!!",
                                "descricao"},
                      CasoAntes{"PlanoForaDosConvenios",
                                {"delete from convenious", "delete from convenio"},
                                "convenious",
                                {{"PlanoSaude", "UNIMED"}},
                                ", nome de convênio não existe !!!",
                                "PlanoSaude"},
                      CasoAntes{"HomologacaoTomaAFuncao",
                                {"delete from sindicatohomologacao", "delete from trabalhador",
                                 "insert into trabalhador (nome,funcao) values ('ANA LIMA','CAIXA')"},
                                "SindicatoHomologacao",
                                {{"trabalhador", "ANA LIMA"}},
                                "",
                                "",
                                "select funcao from sindicatohomologacao",
                                "CAIXA"},
                      CasoAntes{"HomologacaoSemTrabalhador",
                                {"delete from sindicatohomologacao", "delete from trabalhador"},
                                "SindicatoHomologacao",
                                {{"trabalhador", "ANA LIMA"}},
                                "",
                                "",
                                "select coalesce(funcao,'') from sindicatohomologacao",
                                ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- Around the table of cases

using TabRegras = TabRegrasTeste;

// The duplicate search must leave out the row being edited, or no group could be saved without
// renaming it. The second half shows that the search still works: the same text in a new row is
// refused.
TEST_F(TabRegras, LinhaExistenteGravadaSemMudarADescricao) {
  limpa({"grupo"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS'),('DOCES')");
  // The order makes BEBIDAS the current row, so the edit below is of a known row.
  abre("select * from grupo order by descricao");
  tabela.TabGen.Edit();
  // Posted with no field changed. The row's own description is in the table at this moment, so a
  // search that counted it would refuse the post.
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Descricao")->SetAsString("DOCES");
  // DOCES is already held by the second row, not by the one edited before, so the refusal comes
  // from another record.
  posta(tabela.TabGen);
  EXPECT_EQ(textos(), QStringList({"Ana já existe um Grupo com esta descrição !!!"}));
  EXPECT_EQ(valor("select count(*) from grupo"), "2");
}

// The data module works in the session it is given: its rules read on the
// session's connection (a temporary grupo only it sees holds the description
// typed) and consult the visible companies of its workstation, its calculated
// fields read there too (a temporary estoque names the raw material), the
// session's user begins the messages (the kit quantity's too) and its module
// is the catalogue's, while the program is set the other way round.
TEST_F(TabRegras, ModuloSegueASessao) {
  // The permanent tables hold values that differ from the temporary ones made below: grupo has
  // BEBIDAS here and DOCES there, and estoque gets no row here at all. Each answer checked later
  // therefore tells which connection was read.
  limpa({"grupo", "kitprima", "estoque"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS')");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','10','20',2)");
  TZConnection outra;
  // Takes the settings of the program's connection but opens a connection of its own, which
  // matters because a temporary table belongs to the connection that created it.
  outra.Assign(KvDb->Rede);
  outra.Connect();
  // A temporary table hides the permanent one of the same name for its own connection. MySQL
  // refuses "create temporary table grupo like grupo", as source and target share a name, so the
  // copy is made under another name and then renamed. The 07 that ends tempempresav07 is the
  // workstation number given to the session below: that is the list in which its visible companies
  // are looked up.
  for (const char* sql :
       {"create temporary table grupo_sombra like grupo", "alter table grupo_sombra rename to grupo",
        "insert into grupo (descricao) values ('DOCES')",
        "create temporary table estoque_sombra like estoque", "alter table estoque_sombra rename to estoque",
        "insert into estoque (empresa,codigo,descricao) values ('LOJA','20','DA OUTRA')",
        "create temporary table tempempresav07 (recno int auto_increment primary key, descricao varchar(60))",
        "insert into tempempresav07 (descricao) values ('FILIAL')"})
    outra.ExecuteDirect(QString::fromLatin1(sql));
  SessaoPrograma s = SessaoDoPrograma();
  // Both connections of the session point to the same one, so no read of the module can fall back
  // on the program's connection through the other member.
  s.Rede = s.Tmp = &outra;
  s.Maquina = QStringLiteral("07");
  s.Modulo = QStringLiteral("MODULO DA SESSAO");
  // From here on the module works in this session. It comes after the temporary tables are filled,
  // so its first read already finds them.
  tabela.DefineSessao(s);
  abre("select * from grupo order by descricao");
  const auto kit = EntradaDoCatalogo(QStringLiteral("kitprima"), ContextoCatalogo::DaSessao(s));
  // The catalogue's fields are made before the open and tied to the module after it. Keep that
  // order: the calculated DescricaoRelacionada has to be among the dataset's fields when the rows
  // come in, and its reader is the module, which already has its session by now.
  CriaCamposCatalogo(&tabela.AuxGen, *kit, true);
  ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), QStringLiteral("select * from kitprima")));
  AplicaCamposCatalogo(&tabela.AuxGen, &tabela, *kit, true);
  // The kitprima rows are opened through the program's connection, where no product 20 was
  // inserted. The text can therefore come just from the temporary estoque, through the session's
  // connection.
  EXPECT_EQ(tabela.AuxGen.FieldByName("DescricaoRelacionada")->AsString(), "DA OUTRA");
  // Lives to the end of the test, so all that follows runs against the reversed program. Anything
  // still read from the program and not from the session would show up in the checks below.
  ProgramaAoContrario contrario;
  EXPECT_EQ(ContextoCatalogo::DaSessao(s).NomeModulo, "MODULO DA SESSAO");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Descricao")->SetAsString("DOCES");
  // On the permanent table DOCES would be free. The refusal proves that the duplicate search went
  // through the session's connection.
  posta(tabela.TabGen);
  EXPECT_EQ(textos(), QStringList({"Ana já existe um Grupo com esta descrição !!!"}));
  EXPECT_EQ(valor("select count(*) from grupo"), "1");
  // Leaves insert before the next steps. The messages are not cleared between them, which is why
  // the following checks read positions 1 and 2 of the same list.
  tabela.TabGen.Cancel();
  tabela.ReadOnly(nullptr, QString());
  EXPECT_EQ(textos().value(1), "Ana os campos em cinza não podem ser alterados !!!");
  tabela.AuxGen.Edit();
  // The row was seeded with a quantity of 2. The complaint comes as the text is set, before any
  // post, so this rule is tied to the field itself.
  tabela.AuxGen.FieldByName("qtde")->SetText("0");
  EXPECT_EQ(textos().value(2), "Ana quantidade tem que ser maior que zero !!!");
  tabela.AuxGen.Cancel();
  // Built by hand around the module's session to put the visibility question to the rules
  // directly, with no row to post.
  const PostagemTabela regras(tabela.Sessao(), &tabela.TabGen, QStringLiteral("grupo"), false, nullptr, {}, {});
  // FILIAL is the one row of tempempresav07. LOJA appears in the product and kit rows but not in
  // that list, so it must not be visible.
  EXPECT_TRUE(regras.empresaVisivel(QStringLiteral("FILIAL")));
  EXPECT_FALSE(regras.empresaVisivel(QStringLiteral("LOJA")));
  // Closing the connection also drops its temporary tables, so the permanent grupo and estoque are
  // not hidden from a later test.
  outra.Disconnect();
}

// The kit's company is one of the companies the module was handed and a new
// fast-food picture numbers after the pictures it was told of, whatever the
// program lists now.
TEST_F(TabRegras, ListasDoModuloNaoDoPrograma) {
  limpa({"kit", "estoque"});
  criaTabelasForaDaPartida();
  p.executa("delete from imgfastfood");
  p.executa("insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','20','')");
  // The product exists for LOJA while the module is told of FILIAL alone. The kit typed for LOJA
  // below would pass the product check, so the refusal can be put down to the company list.
  tabela.EmpresasVisiveis = QStringList{QStringLiteral("FILIAL")};
  // A figure that no row of the emptied imgfastfood could yield by counting, so the 42 read
  // further down must come from this member.
  tabela.FigurasAlimentos = 42;
  TZQuery* kit = tabela.Dedicado(QStringLiteral("Kit"));
  ASSERT_TRUE(AbreConsulta(kit, p.rede(), kit->SQL.Text()));
  kit->Append();
  for (const auto& [campo, v] :
       {std::pair{"empresa", "LOJA"}, {"kitcodigo", "K9"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "1"}})
    kit->FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromLatin1(v));
  posta(*kit);
  EXPECT_EQ(textos(), QStringList{"Ana empresa não cadastrado, verifique !!!"});
  // The refused kit is still in insert and is dropped here before the test turns to the generic
  // dataset.
  kit->Cancel();
  abre("select * from imgfastfood");
  tabela.TabGen.Append();
  // Read straight after the append, with nothing typed or posted: the number is proposed when the
  // new row begins.
  EXPECT_EQ(tabela.TabGen.FieldByName("imfast")->AsString(), "42");
  tabela.TabGen.Cancel();
}

// 12 stores a product with the kit's code (internal or factory) just after
// a0's kit rules found it free and before the kit is written: the kit is
// refused with nothing stored, the row still in insert.
TEST_F(TabRegras, ProdutoGravadoEmOutraEstacaoComOCodigoDoKitRecusaOKit) {
  // e.B stands for the second station, 12, with its own access to the same database; p and tabela
  // remain station a0.
  kvtest::DuasEstacoes e(p.amb);
  // The same code K7 lands once in codigo and once in codigofornecedor, because a kit code must be
  // free in both. In the second row the product's own code is 30, so the factory code alone can
  // cause the clash.
  const struct {
    const char *nome, *produto;
  } casos[] = {
      {"CodigoInterno", "insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','K7','')"},
      {"CodigoDeFabrica", "insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','30','K7')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"kit", "estoque"});
    // Empties the message log; without it the second case would find the first one's refusal in
    // textos() and pass on that.
    p.roteiro.limpa();
    p.executa("insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','20','')");
    TZQuery* kit = tabela.Dedicado(QStringLiteral("Kit"));
    ASSERT_TRUE(AbreConsulta(kit, p.rede(), kit->SQL.Text()));
    kit->Append();
    for (const auto& [campo, v] :
         {std::pair{"empresa", "LOJA"}, {"kitcodigo", "K7"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "1"}})
      kit->FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromLatin1(v));
    // The first function picks the statement to wait for, the second runs just before it. The
    // blank after "kit" matters: without it the pattern would also match inserts into kitprima or
    // kitprocesso. By the time of the insert the rules have already looked for K7 and found it
    // free, so a check made earlier cannot catch this product.
    kvtest::AntesDoComando outra([](const QString& sql) { return sql.startsWith("insert into kit "); },
                                 [&] { e.B.executa(QString::fromLatin1(c.produto)); });
    posta(*kit);
    // Guards the test's meaning: had the insert never been reached, the refusal would come from
    // the ordinary rules and the race would not have been tried.
    EXPECT_TRUE(outra.disparou());
    // Counted from the other station, which sees what a0 really left in the database and not what
    // a0's own open work would show.
    EXPECT_EQ(e.B.valor("select count(*) from kit"), "0");
    EXPECT_EQ(kit->State(), dsInsert);
    // Matched in part, as the message has more around it. The brackets hold the code and then the
    // company, the pair that identifies the product.
    EXPECT_TRUE(textos().join("|").contains("[K7 LOJA] foi gravado em outro registro em outra estação"))
        << textos().join("|").toStdString();
    // The row remains in insert after the refusal, so it is dropped before the next case clears
    // the tables and opens the kits again.
    kit->Cancel();
  }
}

// 12 deletes (or renames) a row a0's record names just after a0's rules found
// it and before the record is written: the record is refused with nothing
// stored, the row still in insert or edit, where it was stored naming a row no
// longer there.
TEST_F(TabRegras, LinhaReferidaExcluidaEmOutraEstacaoRecusaARegistro) {
  // The cases cover each way a record can name another: by a single text (account, bank, company,
  // master) or by a code with its company (the kit's product). They differ in data alone; the loop
  // below does the same for all of them.
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* tabela;  // generic table, or a dedicated dataset ("Kit")
    // Decides three things further down: Edit or Append, "update" or "insert into" as the
    // statement to wait for, and dsEdit or dsInsert as the state left after the refusal.
    bool editando;       // an edit of the table's only row, else a new row
    std::vector<std::pair<const char*, const char*>> campos;
    const char* outra;     // 12's write
    // The bracketed text is the reference as a0 typed it: "[BANCO 1]" for one value, "[20 LOJA]"
    // for a product's code and company.
    const char* referida;  // in the message
    // The expectation follows from the seeds below: formapag and conta keep their one seeded row,
    // so "1" means nothing was added, while kit starts empty and stays at "0". For the edited form
    // the seeded clienteconta is empty and must still be so.
    const char* gravado;   // what a0's table holds after the refusal
    const char* esperado;
  } casos[] = {
      {"forma nova sem a conta", "formapag", false, {{"Descricao", "PIX"}, {"ClienteConta", "BANCO 1"}},
       "delete from conta where clienteconta='BANCO 1'", "[BANCO 1]", "select count(*) from formapag", "1"},
      {"forma editada sem a conta", "formapag", true, {{"ClienteConta", "BANCO 1"}},
       "delete from conta where clienteconta='BANCO 1'", "[BANCO 1]",
       "select coalesce(clienteconta,'') from formapag", ""},
      {"conta sem o banco", "conta", false,
       {{"Empresa", "Loja"}, {"ClienteConta", "CAIXA 2"}, {"Tipo", "C"}, {"NomeBanco", "ITAU"}},
       "delete from banco where descricao='ITAU'", "[ITAU]", "select count(*) from conta", "1"},
      {"conta sem a empresa", "conta", false, {{"Empresa", "Loja"}, {"ClienteConta", "CAIXA 2"}, {"Tipo", "C"}},
       "update empresa set descricao='Matriz' where descricao='Loja'", "[Loja]", "select count(*) from conta", "1"},
      {"centro sem o master", "ccustop", false, {{"descricao", "VENDAS"}, {"tipox", "R"}, {"ativo", "S"}, {"master", "GERAL"}},
       "delete from master where descricao='GERAL'", "[GERAL]", "select count(*) from ccustop where descricao='VENDAS'",
       "0"},
      {"kit sem o produto", "Kit", false,
       {{"empresa", "LOJA"}, {"kitcodigo", "K7"}, {"codigoproduto", "20"}, {"kitdoubleqtde", "1"}},
       "delete from estoque where codigo='20'", "[20 LOJA]", "select count(*) from kit", "0"},
  };
  // The kit's company is checked against this list. Without LOJA in it the kit case would be
  // refused for its company, before the missing product could matter.
  tabela.EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The tables are cleared and seeded alike for every case, so no case sees what an earlier
    // one's station 12 deleted or renamed, and each row named above exists when a0's rules look.
    limpa({"formapag", "conta", "banco", "empresa", "master", "ccustop", "kit", "estoque"});
    p.roteiro.limpa();
    p.executa("insert into empresa (descricao) values ('Loja')");
    p.executa("insert into conta (empresa,clienteconta,tipo) values ('Loja','BANCO 1','C')");
    p.executa("insert into banco (descricao) values ('ITAU')");
    p.executa("insert into master (descricao) values ('GERAL')");
    // The single payment form, with an empty account: it is the row the editing case opens, and
    // the reason its refused edit must read back as empty.
    p.executa("insert into formapag (empresa,descricao,clienteconta) values ('','DINHEIRO','')");
    p.executa("insert into estoque (empresa,codigo,codigofornecedor) values ('LOJA','20','')");
    TZQuery* dados = &tabela.TabGen;
    if (QString::fromLatin1(c.tabela) == u"Kit") {
      dados = tabela.Dedicado(QStringLiteral("Kit"));
      ASSERT_TRUE(AbreConsulta(dados, p.rede(), dados->SQL.Text()));
    } else {
      abre(QStringLiteral("select * from ") + QLatin1String(c.tabela));
    }
    if (c.editando) dados->Edit();
    else dados->Append();
    for (const auto& [campo, v] : c.campos)
      dados->FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromUtf8(v));
    // Lowered because "Kit" names the dedicated dataset while the statement uses the table kit;
    // left as it is, the prefix would not match.
    const QString escrita = QLatin1String(c.editando ? "update " : "insert into ") + QString::fromLatin1(c.tabela).toLower();
    // Set up after the fields are typed and right before the post, so the statements of the
    // seeding and the opening cannot set it off.
    kvtest::AntesDoComando outra([&](const QString& sql) { return AntesDaEscrita(sql, escrita); },
                                 [&] { e.B.executa(QString::fromLatin1(c.outra)); });
    posta(*dados);
    EXPECT_TRUE(outra.disparou());
    // The state must match how the row was begun: a refused edit remains an edit, so a later
    // attempt would update the row and not insert a second one.
    EXPECT_EQ(dados->State(), c.editando ? dsEdit : dsInsert);
    EXPECT_EQ(e.B.valor(QString::fromLatin1(c.gravado)), QString::fromLatin1(c.esperado));
    // Here the message speaks of a row deleted or changed elsewhere, unlike the kit code clash
    // above, which speaks of a row stored elsewhere. Each race has its own wording, and mixing
    // them up would fail this check.
    EXPECT_TRUE(textos().join("|").contains(QString::fromLatin1(c.referida) +
                                            QStringLiteral(" foi excluído ou alterado em outra estação")))
        << textos().join("|").toStdString();
    dados->Cancel();
  }
}

// An edit writes only the columns its user changed: a row it names through a
// column left as read, deleted or renamed by 12 just before a0's write, is no
// reason to refuse it (a0's write leaves that column as stored); a reference
// the user typed anew is still read again under lock.
TEST_F(TabRegras, EdicaoQueNaoMudaAReferenciaGravaMesmoSemALinhaReferida) {
  // The counterpart of the test before: station 12 again removes a row the record names, but now
  // the outcome depends on whether a0 touched the column that names it.
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* tabela;
    std::vector<std::pair<const char*, const char*>> campos;
    const char* outra;     // 12's write
    const char* gravado;   // what a0's table holds afterwards
    const char* esperado;
    bool recusado;
  } casos[] = {
      {"forma sem mudar a conta", "formapag", {{"Avista", "S"}}, "delete from conta where clienteconta='BANCO 1'",
       "select concat(coalesce(avista,''),clienteconta) from formapag", "SBANCO 1", false},
      {"conta sem mudar o banco nem a empresa", "conta", {{"Tipo", "I"}},
       "update banco set descricao='ITAU SA' where descricao='ITAU'", "select tipo from conta", "I", false},
      {"conta com outro banco digitado", "conta", {{"NomeBanco", "BRADESCO"}},
       "delete from banco where descricao='BRADESCO'", "select nomebanco from conta", "ITAU", true},
  };
  tabela.EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"formapag", "conta", "banco", "empresa"});
    p.roteiro.limpa();
    p.executa("insert into empresa (descricao) values ('Loja')");
    p.executa("insert into banco (descricao) values ('ITAU'),('BRADESCO')");
    // The one account differs with the case. When conta is edited it needs a bank already stored,
    // so that leaving it and replacing it can be told apart; when formapag is edited the account
    // must be the BANCO 1 its row names. Either way there is a single row for Edit to open on.
    if (QString::fromLatin1(c.tabela) == u"conta")
      p.executa("insert into conta (empresa,clienteconta,tipo,nomebanco) values ('Loja','CAIXA 2','C','ITAU')");
    else
      p.executa("insert into conta (empresa,clienteconta,tipo) values ('Loja','BANCO 1','C')");
    p.executa("insert into formapag (empresa,descricao,clienteconta) values ('','DINHEIRO','BANCO 1')");
    abre(QStringLiteral("select * from ") + QLatin1String(c.tabela));
    tabela.TabGen.Edit();
    for (const auto& [campo, v] : c.campos)
      tabela.TabGen.FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromUtf8(v));
    const QString escrita = QStringLiteral("update ") + QString::fromLatin1(c.tabela);
    // The same hook must fire in cases with and without a locked read. When no changed column
    // names a row, the update itself is the point where station 12 steps in.
    kvtest::AntesDoComando outra([&](const QString& sql) { return AntesDaEscrita(sql, escrita); },
                                 [&] { e.B.executa(QString::fromLatin1(c.outra)); });
    posta(tabela.TabGen);
    EXPECT_TRUE(outra.disparou());
    // Read from the other station, after the refusal or the write. In the first two cases the new
    // value is there although the named row is gone.
    EXPECT_EQ(e.B.valor(QString::fromLatin1(c.gravado)), QString::fromLatin1(c.esperado));
    // Compared with the flag, not just asserted, so the two accepted edits fail if the warning is
    // shown at all and the third fails if it is missing.
    EXPECT_EQ(textos().join("|").contains(QStringLiteral(" foi excluído ou alterado em outra estação")), c.recusado)
        << textos().join("|").toStdString();
    // An accepted edit is already back in browse; the refused one is still open and has to be
    // dropped before the next case reopens the table.
    if (tabela.TabGen.State() != dsBrowse) tabela.TabGen.Cancel();
  }
}

// A row added through the lookup screen to a transport document (a manifest's
// or a bill's, or a place, reference or unit of one) that 12 deleted since a0's
// list was opened: 12 deletes before a0's rules look, or after them and before
// a0's write reads the owner again under lock. Either way the row is refused
// with nothing stored, where it was stored under an owner no longer there,
// shown nowhere, never sent, and a0 told nothing.
TEST_F(TabRegras, LinhaDeDocumentoDeTransporteExcluidoEmOutraEstacaoRecusada) {
  // The rows here get their owner from tabela.Dono and not from a typed column, so the user has no
  // field to correct. The refusal therefore rests on the module finding that the owner is gone.
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* tabela;
    // The first two texts are the owner's id and the document type. The others narrow down which
    // owner is meant: in lacres, {"7","MDFe","Cabeçalho",""} points to manifest 7, while
    // {"91","MDFe","Carga",""} points to the cargo unit 91. In the loading place the last text, C,
    // is the cargadescarga of the new row.
    DonoDocumento dono;
    // Used just to recognise a0's locked read of the owner. It must be the table in which the
    // owner is looked up, which can be the row's own table, as for a cargo unit inside a transport
    // unit.
    const char* dona;      // the owner's table
    const char* exclusao;  // 12's delete of the owner
    const char* recusa;    // the rules' message after the nickname
    // Some seeds lie in the table being tested, so the count is narrowed or compared with its
    // earlier value. For the cargo unit it counts destino='C': unit 91 is there before and after,
    // while station 12's delete takes unit 90, a 'T', and so does not disturb the count.
    const char* conta;     // a0's rows of the table
  } casos[] = {
      {"condutor do manifesto", "condutores", {"7", "MDFe", "", ""}, "danfemdfe", "delete from danfemdfe",
       ", o manifesto não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from condutores"},
      {"local de carregamento do manifesto", "localcargadescarga", {"7", "MDFe", "", "C"}, "danfemdfe",
       "delete from danfemdfe", ", o manifesto não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from localcargadescarga where cargadescarga='C'"},
      {"lacre do manifesto", "lacres", {"7", "MDFe", "Cabeçalho", ""}, "danfemdfe", "delete from danfemdfe",
       ", o manifesto não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from lacres"},
      {"autorizado do conhecimento", "autorizadownload", {"7", "CTe", "", ""}, "danfecte", "delete from danfecte",
       ", o conhecimento não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from autorizadownload"},
      {"nota do conhecimento", "notareferencia", {"7", "CTe", "", ""}, "danfecte", "delete from danfecte",
       ", o conhecimento não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from notareferencia"},
      {"nota do município de descarregamento", "notareferencia", {"40", "MDFe", "", ""}, "localcargadescarga",
       "delete from localcargadescarga where recno=40",
       ", o município de descarregamento não existe mais (foi excluído em outra estação): nada foi gravado !!!",
       "select count(*) from notareferencia"},
      {"unidade de transporte da nota", "unidadetransportecarga", {"80", "MDFe", "T", ""}, "notareferencia",
       "delete from notareferencia",
       ", a nota referenciada não existe mais (foi excluída em outra estação): nada foi gravado !!!",
       "select count(*) from unidadetransportecarga where id_referencia=80"},
      {"unidade de carga da unidade de transporte", "unidadetransportecarga", {"90", "CTe", "C", ""},
       "unidadetransportecarga", "delete from unidadetransportecarga where id_undtransporte=90",
       ", a unidade de transporte não existe mais (foi excluída em outra estação): nada foi gravado !!!",
       "select count(*) from unidadetransportecarga where destino='C'"},
      {"lacre da unidade de carga", "lacres", {"91", "MDFe", "Carga", ""}, "unidadetransportecarga",
       "delete from unidadetransportecarga where id_undtransporte=91",
       ", a unidade de carga não existe mais (foi excluída em outra estação): nada foi gravado !!!",
       "select count(*) from lacres"},
  };
  for (const auto& c : casos) {
    // The two rounds reach two different checks. With false the owner is gone before the post and
    // the rules refuse it with a message of their own; with true the rules still find it and the
    // locked read of the write has to notice.
    for (const bool entreRegrasEGravacao : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (entreRegrasEGravacao ? ", entre as regras e a gravação" : ", antes"));
      limpa({"danfemdfe", "danfecte", "localcargadescarga", "notareferencia", "unidadetransportecarga", "lacres",
             "condutores", "autorizadownload"});
      p.roteiro.limpa();
      // Manifest and bill both have the id 7, so the type in Dono must choose the table. The chain
      // below them is seeded too: unloading place 40, its note with id_referencia 80, and the
      // transport units 90 and 91, owners for the cases further down the list.
      p.executa("insert into danfemdfe (id_mdfe,empresa) values (7,'LOJA')");
      p.executa("insert into danfecte (id_cte,empresa) values (7,'LOJA')");
      p.executa(
          "insert into localcargadescarga (recno,id_tabela,tipo,cargadescarga,cidade) values (40,7,'MDFe','D','RECIFE')");
      p.executa("insert into notareferencia (id_tabela,tipo,id_referencia) values (40,'MDFe',80)");
      p.executa(
          "insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
          "(90,5,'CTe','T'),(91,90,'MDFe','C')");
      const QString conta = QString::fromLatin1(c.conta);
      const QString antes = valor(conta);
      // Set before the dataset is opened and the row appended, so the new row is begun under this
      // owner.
      tabela.Dono = c.dono;
      // Opened empty on purpose: the test adds a row and has no use for the seeded ones, some of
      // which lie in the same table.
      abre(QStringLiteral("select * from ") + QLatin1String(c.tabela) + QStringLiteral(" where 1=0"));
      const QString exclusao = QString::fromLatin1(c.exclusao);
      // Runs after a0 has its list open, so in this round too a0 starts from a view in which the
      // owner still existed.
      if (!entreRegrasEGravacao) e.B.executa(exclusao);
      kvtest::AntesDoComando outra(
          [&](const QString& sql) {
            // In the first round this is false for each statement, so the hook stays silent and
            // the delete is not run twice. In the second it waits for the read of the owner by its
            // exact beginning, which stands apart from the rules' own lookups.
            return entreRegrasEGravacao && sql.startsWith("select 1 from " + QString::fromLatin1(c.dona) + " where");
          },
          [&] { e.B.executa(exclusao); });
      // No field is typed, so the message about the owner must come before any complaint about a
      // column left empty.
      tabela.TabGen.Append();
      posta(tabela.TabGen);
      // Holds both ways: fired in the second round, silent in the first. A locked read that
      // stopped being sent would show here first.
      EXPECT_EQ(outra.disparou(), entreRegrasEGravacao);
      EXPECT_EQ(tabela.TabGen.State(), dsInsert);
      EXPECT_EQ(e.B.valor(conta), antes);
      // last() must not be called on an empty list, so a post that told the user nothing yields an
      // empty text and fails the comparison with a readable result.
      const QString aviso = textos().isEmpty() ? QString() : textos().last();
      // The locked read answers with one general wording for all owners, so a part of it is
      // enough. The rules name the kind of owner and agree in gender (excluído, excluída), so
      // their message is compared whole.
      if (entreRegrasEGravacao)
        EXPECT_TRUE(aviso.contains("foi excluído ou alterado em outra estação: nada foi gravado")) << aviso.toStdString();
      else
        EXPECT_EQ(aviso, QStringLiteral("Ana") + QString::fromUtf8(c.recusa));
      tabela.TabGen.Cancel();
    }
  }
}

// A trailer is a vehicle of the register, found by its plate: no plate, a plate
// the register lacks, or a vehicle 12 deletes after a0's rules found it and before
// a0's write, is refused with nothing stored, where the trailer was stored with
// no vehicle, left out of the manifest's trailers and of the document.
TEST_F(TabRegras, ReboqueSoComVeiculoDoCadastro) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* placa;
    bool excluiEntre;      // 12 deletes the vehicle between a0's rules and write
    // Reads id_tabela|tipo|id_veiculo|placa. For "7|MDFe|4|ABC1D23" the first two come from the
    // owner, the 4 is the id of the vehicle found by the plate, and the plate alone was typed.
    const char* esperado;  // the trailer stored, "" refused
  } casos[] = {
      {"placa do cadastro", "ABC1D23", false, "7|MDFe|4|ABC1D23"},
      {"placa fora do cadastro", "ZZZ9Z99", false, ""},
      {"sem placa", "", false, ""},
      {"placa só de espaços", "   ", false, ""},
      {"veículo excluído em outra estação", "ABC1D23", true, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"danfemdfe", "veiculofiscal", "relacaoreboque"});
    p.roteiro.limpa();
    p.executa("insert into danfemdfe (id_mdfe,empresa) values (7,'LOJA')");
    p.executa("insert into veiculofiscal (id_veiculo,placa,tipoveiculo) values (4,'ABC1D23','Reboque')");
    // The manifest exists in all five cases, so the owner check of the test above passes and a
    // refusal must be due to the vehicle.
    tabela.Dono = {"7", "MDFe", "", ""};
    abre("select * from relacaoreboque where 1=0");
    // Waits for the read of the vehicle at the time of the write. In the four other cases the flag
    // keeps it silent, and disparou() is expected to be false.
    kvtest::AntesDoComando outra(
        [&](const QString& sql) { return c.excluiEntre && sql.startsWith("select 1 from veiculofiscal where"); },
        [&] { e.B.executa("delete from veiculofiscal where id_veiculo=4"); });
    tabela.TabGen.Append();
    tabela.TabGen.FieldByName("placa")->SetAsString(QString::fromLatin1(c.placa));
    posta(tabela.TabGen);
    EXPECT_EQ(outra.disparou(), c.excluiEntre);
    // The whole table is listed, so a trailer stored without a vehicle would show up as an
    // unexpected row and not go unnoticed. A refused case expects an empty list.
    EXPECT_EQ(e.B.linhas("select concat(id_tabela,'|',tipo,'|',id_veiculo,'|',placa) from relacaoreboque"),
              *c.esperado ? QStringList({QString::fromLatin1(c.esperado)}) : QStringList());
    // Four outcomes: no message when stored, the general one for the race, a request for the plate
    // when it is empty or just blanks, and the plate named when the register lacks it. Blanks are
    // trimmed first, so "   " must not be reported as an unknown plate.
    const QString aviso = textos().join("|");
    if (*c.esperado)
      EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    else if (c.excluiEntre)
      EXPECT_TRUE(aviso.contains("[ABC1D23] foi excluído ou alterado em outra estação")) << aviso.toStdString();
    else if (QString::fromLatin1(c.placa).trimmed().isEmpty())
      EXPECT_EQ(aviso, "Ana, informe a placa do veículo: nada foi gravado !!!");
    else
      EXPECT_EQ(aviso, "Ana, o veículo de placa [ZZZ9Z99] não está no cadastro de veículos: nada foi gravado !!!");
    if (tabela.TabGen.State() != dsBrowse) tabela.TabGen.Cancel();
  }
}

// A driver typed by name takes the CPF of the employee of the document's company
// (and a CPF the name), though another shop's employee of that name or CPF was
// entered first; the manifest and the bill alike.
TEST_F(TabRegras, CondutorEOFuncionarioDaEmpresaDoDocumento) {
  // Two directions of the same lookup: a name typed brings the CPF, a CPF typed brings the name.
  // The column left empty here is the one the module has to fill.
  const struct {
    const char* tipo;
    const char* nome;
    const char* cpf;
    const char* esperado;
  } casos[] = {
      {"MDFe", "JOSE SILVA", "", "JOSE SILVA|52998224725"},
      {"CTe", "JOSE SILVA", "", "JOSE SILVA|52998224725"},
      {"MDFe", "", "11144477735", "ZE DAQUI|11144477735"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.nome + c.cpf);
    limpa({"danfemdfe", "danfecte", "vendedor", "condutores"});
    p.executa("insert into danfemdfe (id_mdfe,empresa) values (7,'LOJA')");
    p.executa("insert into danfecte (id_cte,empresa) values (7,'LOJA')");
    // Each name or CPF that is looked up occurs in both shops, with the rows of OUTRA entered
    // first. A search that forgot the company would take Z1 or Z2; with the document's company,
    // LOJA, it must come to Z3 for the name and Z4 for the CPF.
    p.executa("insert into vendedor (empresa,apelido,nome,cpf) values ('OUTRA','Z1','JOSE SILVA','98765432100'),"
              "('OUTRA','Z2','ZE DE FORA','11144477735'),('LOJA','Z3','JOSE SILVA','52998224725'),"
              "('LOJA','Z4','ZE DAQUI','11144477735')");
    // The id is 7 for both documents, and the type decides whether the company is read from
    // danfemdfe or danfecte.
    tabela.Dono = {"7", QString::fromLatin1(c.tipo), "", ""};
    abre("select * from condutores where 1=0");
    tabela.TabGen.Append();
    // An empty value is not set at all, so the column stays as the new row has it, like a field
    // the user passed over.
    if (*c.nome) tabela.TabGen.FieldByName("nome")->SetAsString(QString::fromLatin1(c.nome));
    if (*c.cpf) tabela.TabGen.FieldByName("cpf")->SetAsString(QString::fromLatin1(c.cpf));
    posta(tabela.TabGen);
    EXPECT_EQ(p.amb.linhas("select concat(nome,'|',cpf) from condutores"), QStringList{QString::fromLatin1(c.esperado)});
  }
}

// One row goes through two posts. The first is refused as a repeat and loses its description; the
// second has a doubtful UsarVenda, which raises a message and selects the column but does not hold
// the row back.
TEST_F(TabRegras, FormaRepetidaEsvaziaADescricaoEUsarVendaSoAvisa) {
  limpa({"formapag"});
  p.executa("insert into formapag (empresa,descricao) values ('','CHEQUE')");
  abre("select * from formapag");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Descricao")->SetAsString("CHEQUE");
  posta(tabela.TabGen);
  EXPECT_EQ(p.roteiro.ultima().tipo, "ERRO");
  EXPECT_EQ(tabela.TabGen.FieldByName("Descricao")->AsString(), "");
  // No new append: this is the refused row, still in insert, given another description. It would
  // fail here if the refusal had closed the row.
  tabela.TabGen.FieldByName("Descricao")->SetAsString("PIX");
  tabela.TabGen.FieldByName("UsarVenda")->SetAsString("X");
  posta(tabela.TabGen);
  // last() because the first refusal is still in the log. The blank at the end belongs to the
  // message, as the comparison is exact.
  EXPECT_EQ(textos().last(), "Ana, deve ser preenchido com (S=Sim ou N=Não) !!! ");
  EXPECT_EQ(telaDetalhe.colunasSelecionadas.last(), "UsarVenda");
  // The X is in the database although it was complained about: this rule warns and lets the row
  // pass.
  EXPECT_EQ(valor("select usarvenda from formapag where descricao='PIX'"), "X");
}

TEST_F(TabRegras, ContaDeTipoXSobOTituloInformativo) {
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('Loja')");
  abre("select * from conta");
  tabela.TabGen.Append();
  // Typed in small letters while the register has "Loja". The check below finds the register's
  // spelling in the field, so the company was resolved before the wrong type stopped the post.
  tabela.TabGen.FieldByName("Empresa")->SetAsString("loja");
  tabela.TabGen.FieldByName("Tipo")->SetAsString("X");
  posta(tabela.TabGen);
  // This refusal is told apart by its window title, which the table of cases does not look at.
  EXPECT_EQ(p.roteiro.ultima().titulo, "Informátivo");
  EXPECT_EQ(tabela.TabGen.FieldByName("Empresa")->AsString(), "Loja");
  EXPECT_EQ(tabela.TabGen.State(), dsInsert);
}

// A new account gets the next id after the seeded cash account's, never 0; an id
// typed that no row has is kept.
TEST_F(TabRegras, ContaNovaGanhaONumeroSeguinte) {
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('Loja')");
  // Empty and "0" both ask for a number to be drawn; "7" is free and must be kept. The text is
  // also added to the account's name, so the three rows differ and the last can be found as 'BANCO
  // 7'.
  for (const char* proposto : {"", "0", "7"}) {
    abre("select * from conta");
    tabela.TabGen.Append();
    tabela.TabGen.FieldByName("Empresa")->SetAsString("loja");
    tabela.TabGen.FieldByName("ClienteConta")->SetAsString(QStringLiteral("BANCO ") + proposto);
    tabela.TabGen.FieldByName("Tipo")->SetAsString("C");
    tabela.TabGen.FieldByName("id_ContaCorrente")->SetAsString(QString::fromLatin1(proposto));
    posta(tabela.TabGen);
    EXPECT_EQ(tabela.TabGen.State(), dsBrowse) << proposto;
  }
  // Four accounts: the one already there and the three posted. Four distinct ids rule out a shared
  // number, and the sum, which counts the rows where the comparison holds, allows a single id of 1
  // or less, that of the seeded account. A new row stored with 0 would make it 2.
  EXPECT_EQ(valor("select concat(count(*),'/',count(distinct id_contacorrente),'/',sum(id_contacorrente<=1)) from "
                  "conta"),
            "4/4/1");
  EXPECT_EQ(valor("select id_contacorrente from conta where clienteconta='BANCO 7'"), "7");
}

// A code the counter cannot draw refuses the row, naming the user once.
TEST_F(TabRegras, NumeroQueNaoSaiRecusaALinha) {
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('Loja')");
  abre("select * from conta");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Empresa")->SetAsString("loja");
  tabela.TabGen.FieldByName("ClienteConta")->SetAsString("BANCO X");
  tabela.TabGen.FieldByName("Tipo")->SetAsString("C");
  // Left empty so that a number has to be drawn; with an id typed, the counter might not be needed
  // and the failure below not be met.
  tabela.TabGen.FieldByName("id_ContaCorrente")->SetAsString("");
  // Makes statements that mention contadorcodigo fail with an error code and lets the others
  // through with 0, so the post gets as far as the numbering and fails there.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("contadorcodigo") ? 1146 : 0; });
  posta(tabela.TabGen);
  // Taken off right after the post and before the assertions: ASSERT_EQ leaves the test when it
  // fails, and the hook would then stay in place for the tests that follow.
  kv::teste::defineFalhaLancamento({});
  // Has to be an assertion, since the next line reads the first message. A single message also
  // shows that the failure is not reported twice, by the counter and by the rules. The text after
  // the colon is not compared, as it depends on the error.
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ana, não foi possível numerar o registro: ")) << textos()[0].toStdString();
  EXPECT_EQ(tabela.TabGen.State(), dsInsert);
}

// The position typed is 10, but with desktop set to S the row must be stored at 999: the rule
// overrides what the user entered and shows no message.
TEST_F(TabRegras, CampoDeArquivoDeBancoDesktopVaiParaAPosicao999) {
  // Comes before the open because this table is not among those the start creates; the module
  // makes it on request, as with perfilgrupo above.
  p.modulo->CriaPerfilBancoStr(nullptr, p.rede());
  abre("select * from perfilbancostr");
  tabela.TabGen.Append();
  for (const auto& [campo, v] : std::vector<std::pair<QString, QString>>{{"id_arquivo", "1"},
                                                                         {"nome", "NOSSONUMERO"},
                                                                         {"tipo", "N"},
                                                                         {"tamanho", "8"},
                                                                         {"desktop", "S"},
                                                                         {"descricaoresumida", "NOSSO NUM"},
                                                                         {"pos", "10"}})
    tabela.TabGen.FieldByName(campo)->SetAsString(v);
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  EXPECT_EQ(valor("select pos from perfilbancostr"), "999");
}

TEST_F(TabRegras, CodigoDaCidadeSoObrigatorioComAConfiguracao) {
  limpa({"cidade"});
  abre("select * from cidade");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Cidade")->SetAsString("Osasco");
  // Deleted first so that a single row of the setting remains. It is changed after the city's row
  // was begun, which shows that the rule reads the setting at the post and not when the table was
  // opened.
  p.executa("delete from cfblob where nome='cidadeobridacodigo'");
  p.executa("insert into cfblob (nome,status) values ('cidadeobridacodigo','T')");
  posta(tabela.TabGen);
  EXPECT_EQ(telaDetalhe.colunasSelecionadas, QStringList({"CidadeCodigo"}));
  p.executa("update cfblob set status='F' where nome='cidadeobridacodigo'");
  // The same row, unchanged and still without a code, goes in once the setting is F. The one thing
  // that differs between the two posts is the setting.
  posta(tabela.TabGen);
  EXPECT_EQ(valor("select count(*) from cidade"), "1");
}

// ---- Detail rows

TEST_F(TabRegras, ProdutoDaTabelaDePrecoRecusadoNaGradeDeDetalhe) {
  limpa({"estoquepreco", "estoque"});
  p.executa("insert into estoque (empresa,codigo,descricao) values ('LOJA','10','ARROZ')");
  // The row with an empty codigo is the header of price table 1; the rows with a code are its
  // items. Both live in estoquepreco, so the two datasets below split them by codigo.
  p.executa("insert into estoquepreco (empresa,tabelacodigo,descricao,codigo) values ('LOJA','1','ATACADO','')");
  abre("select * from estoquepreco where codigo=''");
  // The items go into AuxGen while the header is current in TabGen: that pairing is what makes a
  // post of AuxGen follow the detail rules.
  tabela.AuxGen.SQL.SetText("select * from estoquepreco where tabelacodigo='1' and codigo<>''");
  ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), tabela.AuxGen.SQL.Text()));
  struct Caso {
    const char* codigo;
    const char* preco;
    const char* mensagem;
    const char* coluna;
  };
  // The order of the four steps matters. A price of 0 and the unknown code 99 are refused and
  // leave the same row in insert; it is then retyped as 10 with price 5 and stored. The last step
  // types 10 again in a new row and is refused because the third step put it there.
  for (const Caso& c :
       {Caso{"10", "0", "Ana, valor do código [10] não pode ser menor ou igual a zero !!!", "Preco"},
        Caso{"99", "5", "Ana, código de produto não encontrado, verifique !!!", "Codigo"}, Caso{"10", "5", "", ""},
        Caso{"10", "6", "Ana, código já [10] cadastrado, verifique !!!", "Codigo"}}) {
    p.roteiro.limpa();
    telaDetalhe.colunasDetalhe.clear();
    // A refused row is still in insert and is simply retyped; an append is needed just at the
    // start and after a row was stored.
    if (tabela.AuxGen.State() == dsBrowse) tabela.AuxGen.Append();
    tabela.AuxGen.FieldByName("Codigo")->SetAsString(c.codigo);
    tabela.AuxGen.FieldByName("Preco")->SetAsString(c.preco);
    posta(tabela.AuxGen);
    EXPECT_EQ(textos().value(0), QString::fromUtf8(c.mensagem)) << c.codigo << " " << c.preco;
    // A detail row's complaint must select its column in the detail grid. The check after this one
    // makes sure that the main grid's selection is left alone.
    EXPECT_EQ(telaDetalhe.colunasDetalhe.value(0), QString::fromLatin1(c.coluna));
    EXPECT_TRUE(telaDetalhe.colunasSelecionadas.isEmpty());
  }
  // One item with code 10 from the third step, though it was typed in three of the four. The
  // header has an empty codigo and is not counted.
  EXPECT_EQ(valor("select count(*) from estoquepreco where codigo='10'"), "1");
  EXPECT_EQ(tabela.AuxGen.State(), dsInsert);
}

TEST_F(TabRegras, AtividadeDoProcessoLevaOKitDoCabecalho) {
  limpa({"kitprocesso", "estoque"});
  p.executa("insert into estoque (empresa,codigo,tipoproduto) values ('LOJA','10','Produto')");
  // A null qtde marks the header of the kit's process; the activities have one filled in. The
  // header is thus left out of the detail query below.
  p.executa("insert into kitprocesso (empresa,codigoproduto,qtde) values ('LOJA','10',null)");
  abre("select * from kitprocesso group by empresa,codigoproduto");
  tabela.AuxGen.SQL.SetText(
      "select * from kitprocesso where empresa='LOJA' and codigoproduto='10' and qtde is not null");
  ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), tabela.AuxGen.SQL.Text()));
  tabela.AuxGen.Append();
  // The company is emptied and codigoproduto is not typed by the test, so the "LOJA/10" read at
  // the end shows that the kit's keys were taken from the header row and not left as typed.
  tabela.AuxGen.FieldByName("Empresa")->SetAsString("");
  tabela.AuxGen.FieldByName("qtde")->SetAsString("1");
  posta(tabela.AuxGen);
  EXPECT_EQ(textos(), QStringList({"Ana, a atividade tem que ser preenchida, verifique !!!"}));
  EXPECT_EQ(telaDetalhe.colunasDetalhe, QStringList({"atividade"}));
  // Completes the refused row in place. With the activity filled, the second post goes through
  // without a new append.
  tabela.AuxGen.FieldByName("id_prodativ")->SetAsString("3");
  posta(tabela.AuxGen);
  EXPECT_EQ(valor("select concat(empresa,'/',codigoproduto) from kitprocesso where id_prodativ=3"), "LOJA/10");
}

}  // namespace
}  // namespace kvtest
