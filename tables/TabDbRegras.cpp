/*
 * Turns table and dataset names into the data that drives the lookup-table screens, and typed text
 * into stored text. Nothing here reaches the database: the functions return vectors, strings or
 * SQL text, and the caller acts on them. For a rename, CampoDaVaga names the field to remember,
 * RegraRenomeiaDe finds the rule, and each update in the rule's steps goes through SqlRenomeia
 * with the old and new text. For a delete, UsosDaTabela lists the look-ups and
 * ColunasLidasNaExclusao derives the columns to watch from them. The only state kept between calls
 * is a few constant tables, built on first use.
 */
#include "tables/TabDbRegras.h"

#include <QHash>

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvItemLista.h"
#include "platform/KvSysUtils.h"

namespace {

// Lets the rule lists below leave out the last member: a step keeps the alert panel open unless
// true is passed. An empty progresso, written {}, makes a step with no message.
PassoRenomeia passo(const QString& progresso, std::vector<AtualizacaoRenomeia> atualizacoes, bool oculta = false) {
  return {progresso, std::move(atualizacoes), oculta};
}

// Builds the fixed cascades as one literal, then appends the numbered families extraN and
// tituloNN, whose entries differ only in their number. Entries are found by exact table name, so a
// table needs a single entry here: a second one with the same name would never be reached.
std::vector<RegraRenomeia> montaRegras() {
  // In each update the third text is the column compared; {} leaves it empty and SqlRenomeia then
  // compares the column it sets. A table with several columns of the same kind gets one update per
  // column, as cliente does for Cidade, Cidadecob and Cidadecomercial. Each column is thus tested
  // on its own, and a customer whose billing city alone holds the old text has only that one
  // changed.
  std::vector<RegraRenomeia> r = {
      {"pontooco", "descricao", {passo("Alterando Ocorrência em Ponto Eletrônico !!!", {{"ponto", "motivo", {}}})}},
      {"assunto",
       "assunto",
       {passo("Alterando Assunto em Atendimento !!!", {{"atendcli", "assunto", {}}, {"concluid", "assunto", {}}})}},
      {"espdente", "descricao", {passo("Alterando Especialidade !!!", {{"dentista", "especialidade", {}}})}},
      {"funcao",
       "descricao",
       {passo("Alterando Função em Funcionários / Vendedores !!!",
              {{"vendedor", "Tipo", {}}, {"cliente", "profissao", {}}})}},
      {"procede", "descricao", {passo("Alterando Procedimento !!!", {{"radiogdt", "Ocorrencia", {}}})}},
      {"formapag",
       "descricao",
       {passo("Alterando Forma de Pagamento em Lançamento de Contas [ 1 / 4 ]",
              {{"recpag", "Formapagamento", "FormaPagamento"}}),
        passo("Alterando Forma de Pagamento em Histórico de Lançamento de Contas [ 2 / 4 ]",
              {{"hstconta", "Formapagamento", "FormaPagamento"}}),
        passo("Alterando Forma de Pagamento em Clientes [ 3 / 4 ]", {{"cliente", "FormaPagamento", {}}})}},
      {"setor",
       "descricao",
       {passo("Alterando nos Vendedores !!!", {{"vendedor", "setor", {}}}),
        passo("Alterando em usuários !!!", {{"usuario", "setor", {}}}),
        passo("Alterando em Projetos !!!", {{"projeto", "setor", {}}}),
        passo("Alterando em Atendimentos Concluídos !!!", {{"concluid", "setor", {}}}),
        passo("Alterando em Atendimentos Pendentes !!!", {{"atendcli", "setor", {}}}),
        passo("Alterando em Revendas !!!", {{"revenda", "setor", {}}})}},
      {"atividad",
       "atividade",
       {passo("Alterando atividade em cliente. Aguarde um Instante !!!", {{"cliente", "Atividade", {}}})}},
      {"cidade",
       "cidade",
       {passo("Alterando Cidade em Clientes. Aguarde um Instante !!!", {{"fornec", "Cidade", {}},
                                                                        {"amigos", "Cidade", {}},
                                                                        {"clipot", "Cidade", {}},
                                                                        {"cliente", "Cidade", {}},
                                                                        {"cliente", "Cidadecob", {}},
                                                                        {"cliente", "Cidadecomercial", {}}})}},
      {"ciente",
       "descricao",
       {passo("Alterando Mídia da Indicação em Cliente. Aguarde um Instante !!!", {{"cliente", "ciente", {}}})}},
      {"bairro",
       "bairro",
       {passo("Alterando Bairro em Clientes. Aguarde um Instante !!!", {{"fornec", "bairro", {}},
                                                                        {"amigos", "bairro", {}},
                                                                        {"clipot", "bairro", {}},
                                                                        {"cliente", "bairro", {}},
                                                                        {"cliente", "bairrocob", {}},
                                                                        {"cliente", "bairrocomercial", {}}})}},
      {"banco", "descricao", {passo("Alterando Banco em Conta Corrente !!!", {{"conta", "nomebanco", {}}})}},
      {"grupo",
       "Descricao",
       {passo("Alterando Grupo em Estoque Não Interrompa - 1/2", {{"estoque", "grupo", {}}}),
        passo("Alterando Grupo em Grupo x Subgrupo Não Interrompa - 2/2", {{"grusub", "grupo", {}}})}},
      {"subgrupo",
       "Descricao",
       {passo("Alterando Sub Grupo em Estoque Não Interrompa - 1/2", {{"estoque", "subgrupo", {}}}),
        passo("Alterando Sub Grupo em Grupo x Subgrupo Não Interrompa - 2/2", {{"grusub", "subgrupo", {}}})}},
      {"conta",
       "ClienteConta",
       {passo("Alterando Conta Corrente no Financeiro. Aguarde um Instante !!!", {{"recpag", "ClienteConta", {}}},
              true),
        passo("Alterando Conta Corrente no Financeiro Histórico. Aguarde um Instante !!!",
              {{"hstconta", "ClienteConta", {}}}, true)}},
      {"unidade",
       "descricao",
       {passo("Aguarde e não interrompa - 1/5", {{"unidade", "unidade", {}}}),
        passo("Aguarde e não interrompa - 2/5", {{"estoque", "unidade", {}}}),
        passo("Aguarde e não interrompa - 3/5", {{"estoqueunidade", "unidade", {}}}),
        passo("Aguarde e não interrompa - 4/5", {{"vendadet", "unidade", {}}, {"dethst", "unidade", {}}}),
        passo("Aguarde e não interrompa - 5/8", {{"produtos", "unidade", {}}, {"prodthst", "unidade", {}}}),
        passo("Aguarde e não interrompa - 6/8", {{"matprima", "unidade", {}}, {"matphst", "unidade", {}}}),
        passo("Aguarde e não interrompa - 7/8", {{"osdet", "unidade", {}}, {"osdethst", "unidade", {}}}),
        passo("Aguarde e não interrompa - 8/8",
              {{"movdet", "unidade", {}}, {"ittrans", "unidade", {}}, {"FarmaciaPopular", "unidade", {}}})}},
      {"ccustos",
       "descricao",
       {passo({}, {{"prisec", "Secundario", {}},
                   {"rateio", "secundario", {}},
                   {"rateio", "SecundarioRatiar", {}},
                   {"recpag", "custosecundario", "CustoSecundario"},
                   {"hstconta", "custosecundario", "CustoSecundario"}})}},
      {"situacao", "situacao", {passo("Alterando Situação no Pós-Venda !!!", {{"posvenda", "situacao", "Situacao"}})}},
      {"indica",
       "indicacao",
       {passo({}, {{"recpag", "cliente", "Cliente"},
                   {"cliente", "Indicacao", {}},
                   {"clipot", "Indicacao", {}},
                   {"clistdby", "Indicacao", {}}})}},
      {"civil", "descricao", {passo({}, {{"cliente", "civil", {}}})}},
      // Kept per company: TTabela carries these in the code's company.
      {"tributo",
       "codigo",
       {passo({}, {{"estoque", "tributaria", {}},
                   {"estoque", "tributariaconsumidor", {}},
                   {"estoque", "tributariasimples", {}}})}},
      // The customers' contracts follow where that table exists (TTabela adds it).
      {"tipocli", "tipo", {passo({}, {{"cliente", "tipocli", {}}})}},
      {"natureza",
       "codigo",
       {passo("Alterando Natureza em Venda - 1/5", {{"venda", "natureza", {}}}),
        passo("Alterando Natureza em Ordem de Serviço - 1/5", {{"os", "natureza", {}}}),
        passo("Alterando Natureza em Detalhe da Venda - 1/5", {{"vendadet", "natureza", {}}}),
        passo("Alterando Natureza em Detalhe da Ordem de serviço - 1/5", {{"osdet", "natureza", {}}}),
        passo("Alterando Natureza em Cadastro de Estoque - 1/5",
              {{"estoque", "natureza", {}}, {"estoque", "naturezaentrada", {}}}, true)}},
      {"motivocancela", "descricao", {passo({}, {{"clicont", "motivocancelamento", {}}})}},
  };
  // Adds extra1 to extra3, each paired with the column of the same number: extra2 carries its
  // description into estoque.EstoqueExtra2.
  for (int i = 1; i <= 3; ++i)
    r.push_back(
        {QStringLiteral("extra%1").arg(i),
         "descricao",
         {passo("Alterando Titulo em Estoque !!!", {{"estoque", QStringLiteral("EstoqueExtra%1").arg(i), {}}})}});
  // The number is padded to two digits in both the table and the column name, so i = 7 gives
  // titulo07 and Caracteristica07. Without the padding, numbers below 10 would give titulo7, which
  // is not the eight-character form UsosDaTabela tests for.
  for (int i = 1; i <= 12; ++i)
    r.push_back({QStringLiteral("titulo%1").arg(i, 2, 10, QLatin1Char('0')),
                 "descricao",
                 {passo("Alterando Titulo em Itens de Produção !!!",
                        {{"produtos", QStringLiteral("Caracteristica%1").arg(i, 2, 10, QLatin1Char('0')), {}}})}});
  return r;
}

}  // namespace

// The list is built once, on the first call, and stays constant for the rest of the program.
// RegraRenomeiaDe relies on this when it hands out pointers to the elements.
const std::vector<RegraRenomeia>& RegrasRenomeia() {
  static const std::vector<RegraRenomeia> r = montaRegras();
  return r;
}

// Scans from the front and compares the name with letter case, so "Cidade" does not find the rule
// of "cidade". The pointer refers to an element of the shared list: the caller must not free it,
// and must expect nullptr for a table without a cascade.
const RegraRenomeia* RegraRenomeiaDe(const QString& Tabela) {
  for (const RegraRenomeia& r : RegrasRenomeia())
    if (r.Tabela == Tabela) return &r;
  return nullptr;
}

// Only the two values are quoted; table and column names are joined in as they stand, so they must
// come from the fixed rules and never from typed text. For the recpag update of formapag, with old
// text A and new text B, the result is: update recpag set Formapagamento='B' where
// FormaPagamento='A'.
QString SqlRenomeia(const AtualizacaoRenomeia& A, const QString& Antigo, const QString& Novo) {
  const QString teste = A.ColunaTeste.isEmpty() ? A.Coluna : A.ColunaTeste;
  return QStringLiteral("update ") + A.Tabela + QStringLiteral(" set ") + A.Coluna + u'=' + EntreAspas(Novo) +
         QStringLiteral(" where ") + teste + u'=' + EntreAspas(Antigo);
}

// Takes the field from the rename rule, so a table added to montaRegras gets its slot without a
// change here. The table bomba has no cascade but still keeps a previous value, hence its own test
// before the look-up.
QString CampoDaVaga(const QString& Tabela) {
  if (Tabela == u"bomba") return QStringLiteral("Nome");
  if (const RegraRenomeia* r = RegraRenomeiaDe(Tabela)) return r->Campo;
  return QString();
}

// The map is built on the first call and shared afterwards; the caller receives its own vector.
// Keys are compared with letter case. The order inside each entry is the order in which the
// defaults are returned.
std::vector<PadraoCampo> PadroesDaTabela(const QString& Tabela) {
  using V = ValorPadrao;
  // The PadraoCampo members are filled by position: field, kind, literal, number table. The lambda
  // fixes the kind and leaves the number table empty.
  auto lit = [](const char* c, const char* v) { return PadraoCampo{c, V::Literal, v, {}}; };
  // Without a second argument the number is counted in the row's own table, as for id_pais. The
  // name goes into the fourth member, not into the literal.
  auto prox = [](const char* c, const char* t = "") { return PadraoCampo{c, V::ProximoNumero, {}, t}; };
  static const QHash<QString, std::vector<PadraoCampo>> padroes = {
      {"modulos", {lit("ativo", "S")}},
      {"perfilbancostr", {lit("desktop", "N")}},
      {"imggrupofastfood", {PadraoCampo{"imfast", V::NumeroFigura, "GrupoBase", {}}}},
      {"imgfastfood", {PadraoCampo{"imfast", V::NumeroFigura, "AlimentosBase", {}}}},
      {"estoquepreco", {lit("codigo", ""), lit("preco", "0"), prox("tabelacodigo")}},
      {"pesquisaper",
       {PadraoCampo{"id_criador", V::Vendedor, {}, {}}, PadraoCampo{"datacriacao", V::Data, {}, {}},
        lit("tipo", "sim ou não")}},
      {"conta",
       {lit("Tipo", "C"), lit("Ativa", "S"), lit("AtivaVendas", "S"), lit("tipoinscricao", "J"),
        prox("id_ContaCorrente")}},
      {"tribpiscofins", {lit("Isento", "N")}},
      {"bomba", {PadraoCampo{"Data", V::DataHora, {}, {}}, lit("status", "A")}},
      {"maquina", {prox("id_maquina")}},
      {"prodativ", {prox("id_prodativ")}},
      {"indica", {prox("id_indica")}},
      {"pethabitacao", {prox("Id_Habitacao", "pethabitacao")}},
      {"envelope", {lit("Usado", "N")}},
      {"funcao", {prox("id_funcao")}},
      {"operador", {prox("id_operador")}},
      {"pais", {prox("id_pais")}},
      {"correio",
       {PadraoCampo{"Usuario", V::Apelido, {}, {}}, PadraoCampo{"DataHoraCriacao", V::DataHora, {}, {}},
        lit("QuemConfirmou", "")}},
      {"petlaboratorio", {prox("Id_Laboratorio")}},
      {"ccustos", {lit("empresa", ""), lit("tipox", "A"), lit("ativo", "S")}},
      {"mesas", {lit("Situacao", "L"), lit("Fumante", "N"), lit("PrecoPromocao", "N")}},
  };
  // A table without an entry gives an empty vector, which means a new row has no defaults to set.
  return padroes.value(Tabela);
}

// Answers for the same two datasets as PassosDedicado. The two must stay in step: a dataset with
// steps but no kept field would have no old text to compare with.
QString CampoMantidoDedicado(const QString& Conjunto) {
  if (Conjunto == u"Convenio") return QStringLiteral("planosaude");
  if (Conjunto == u"ccustop") return QStringLiteral("descricao");
  return QString();
}

// Same shape as the steps of RegraRenomeia, but chosen by dataset name, where letter case counts:
// "Convenio" matches and "convenio" does not. The vector is built anew on each call and belongs to
// the caller; an unknown dataset gives no steps.
std::vector<PassoRenomeia> PassosDedicado(const QString& Conjunto) {
  if (Conjunto == u"Convenio")
    return {passo("Alterando Convênio em Procedimentos !!!", {{"procede", "planosaude", {}}}),
            passo("Alterando Convênio em Pacientes !!!", {{"radiog", "PlanoSaude", {}}}),
            passo("Alterando Convênio em Indíce !!!", {{"convenious", "PlanoSaude", {}}}, true),
            passo("Alterando Plano de Saúde em Cliente. Aguarde um Instante !!!", {{"cliente", "PlanoSaude", {}}}),
            passo("Alterando Plano de Saúde em Cliente Potencial. Aguarde um Instante !!!",
                  {{"clipot", "PlanoSaude", {}}}, true)};
  // The first step covers prisec and rateio under a single message. These updates set the
  // Principal columns, while the ccustos rule in montaRegras sets the Secundario ones,
  // rateio.SecundarioRatiar among them.
  if (Conjunto == u"ccustop")
    return {passo("Alterando Centro de Resultado em Centro de Reultado x Plano de Contas. Aguarde um Instante !!!",
                  {{"prisec", "Principal", {}}, {"rateio", "PrincipalRatiar", {}}}, true),
            passo("Alterando Centro de Resultado no Financeiro. Aguarde um Instante !!!",
                  {{"recpag", "CustoPrincipal", {}}}, true),
            passo("Alterando Centro de Resultado no Financeiro Histórico. Aguarde um Instante !!!",
                  {{"hstconta", "CustoPrincipal", {}}}, true)};
  return {};
}

// Lower-casing alone would turn SindicatoDstPrg into sindicatodstprg, with one s fewer than the
// real table name, so this dataset is answered before the general rule.
QString TabelaDoDedicado(const QString& Conjunto) {
  if (Conjunto == u"SindicatoDstPrg") return QStringLiteral("sindicatodsstprg");
  return Conjunto.toLower();
}

// Counterpart of PadroesDaTabela for names written as dataset names, in mixed case. A dataset that
// matches no test has no defaults.
std::vector<PadraoCampo> PadroesDedicado(const QString& Conjunto) {
  auto lit = [](const char* c, const char* v) { return PadraoCampo{c, ValorPadrao::Literal, v, {}}; };
  if (Conjunto == u"PetVacina") return {lit("dose", "1"), lit("tipo", "Adulto")};
  // The table to count is given explicitly and in lower case, the same name TabelaDoDedicado
  // returns for this dataset.
  if (Conjunto == u"DescConvenio") return {PadraoCampo{"id_convenio", ValorPadrao::ProximoNumero, {}, "descconvenio"}};
  if (Conjunto == u"PetMedicamento")
    return {PadraoCampo{"id_medicamento", ValorPadrao::ProximoNumero, {}, "petmedicamento"}};
  if (Conjunto == u"Afere") return {PadraoCampo{"data", ValorPadrao::Data, {}, {}}};
  if (Conjunto == u"Convenio")
    return {lit("tipo", "CLINICA"), lit("regrafaturamento", "PAGAR REALIZADO"), lit("tabelaprocedimento", "PARTICULAR"),
            lit("indicerelacionado", "PARTICULAR")};
  if (Conjunto == u"ccustop") return {lit("empresa", ""), lit("tipox", "A"), lit("ativo", "S")};
  return {};
}

// Entries are filled by position: after the message come SoNaoVazio, ComApelido and
// CampoSelecionado, so "false, false" means that the look-up also runs for an empty value and that
// the message stands without the nickname. The order of the entries decides which refusal is met
// first when a row is used in two places, for example atendcli before concluid for assunto.
std::vector<UsoExclusao> UsosDaTabela(const QString& Tabela) {
  // Starts with a blank because the nickname is put in front of it. Messages used with ComApelido
  // false start with a capital instead, since nothing precedes them.
  const QString usado = QStringLiteral(" impossível excluir. Registro usado em ");
  if (Tabela == u"perfilbanconome")
    return {{"perfilbancostr", "id_arquivo", "recno", usado + "estrutura de arquivos !!!"}};
  if (Tabela == u"funcao") return {{"Vendedor", "tipo", "Descricao", usado + "Funcionários / Vendedores !!!"}};
  // The table's name doubles as the key column: a row of subgrupo is looked up in
  // estoque.subgrupo, and one of grupo in estoque.grupo.
  if (Tabela == u"grupo" || Tabela == u"subgrupo")
    return {{"estoque", Tabela, "Descricao", usado + "estoque !!!", true}};
  if (Tabela == u"espdente") return {{"dentista", "especialidade", "descricao", usado + "Dentista / médico !!!", true}};
  if (Tabela == u"pontooco") return {{"ponto", "motivo", "descricao", usado + "Ponto Eletrônico !!!", true}};
  if (Tabela == u"assunto")
    return {{"atendcli", "assunto", "assunto", usado + "Atendimento aberto !!!", true},
            {"concluid", "assunto", "assunto", usado + "Atendimento concluído !!!", true}};
  if (Tabela == u"gradedesc1")
    return {{"grade", "id_gradedesc1", "Recno", ", impossível excluir. Registro usado em Grade !!!"}};
  if (Tabela == u"gradedesc2")
    return {{"grade", "id_gradedesc2", "Recno", ", impossível excluir. Registro usado em Grade !!!"}};
  if (Tabela == u"atividad")
    return {{"cliente", "atividade", "Atividade", "Impossível Excluir. Atividade usada em Cliente !!!", false, false},
            {"clipot", "atividade", "Atividade", "Impossível Excluir. Atividade usada em Cliente Potencial !!!", false,
             false}};
  if (Tabela == u"ciente")
    return {{"cliente", "ciente", "descricao", "Impossível Excluir. Registro usado em Cliente !!!", false, false}};
  // The exact length matters as much as the last digit: "extra12" also starts with "extra" and
  // ends in an accepted digit, but has seven characters and is left out. For "extra2" the column
  // becomes EstoqueExtra2, the one the rename rule of the same table sets.
  if (Tabela.startsWith(u"extra") && Tabela.size() == 6 && QStringLiteral("123").contains(Tabela.back()))
    return {{"Estoque", QStringLiteral("EstoqueExtra") + Tabela.back(), "descricao",
             " Impossível Excluir. Registro usado em estoque !!! ", false, true, "descricao"}};
  // Eight characters are the six of "titulo" plus a two-digit number.
  if (Tabela.startsWith(u"titulo") && Tabela.size() == 8) {
    // toInt gives 0 when the tail is not a number, and the range test below then drops it.
    // "titulo07" gives n = 7, while the column takes the text "07" and becomes CARACTERISTICA07,
    // keeping the zero that n has lost. "titulo13" fails the range, matches none of the later
    // tests and ends with no uses.
    const int n = Tabela.mid(6).toInt();
    if (n >= 1 && n <= 12)
      return {{"Produtos", QStringLiteral("CARACTERISTICA") + Tabela.mid(6), "descricao",
               " Impossível Excluir. Registro Usado em Itens de Produção !!!", false, true, "descricao"}};
  }
  if (Tabela == u"tipocli")
    return {{"cliente", "tipocli", "tipo", "Impossível Excluir. Registro Usado em Cliente !!!", false, false}};
  if (Tabela == u"perfilgrupo")
    return {{"perfilbase", "id_grupo", "recno", ", Impossível Excluir. Registro usado em Perfil Base !!!"}};
  // The doses of vaccine name their laboratory by its id.
  if (Tabela == u"petlaboratorio")
    return {{"petdosevacina", "id_laboratorio", "Id_laboratorio",
             ", impossível excluir. registro usado em vacinação !!!", true}};
  return {};
}

// Starts from the look-ups of UsosDaTabela, so a use added there is watched here without a further
// change. The additions below are for tables that have no entry there.
QStringList ColunasLidasNaExclusao(const QString& Tabela) {
  QStringList c;
  for (const UsoExclusao& u : UsosDaTabela(Tabela)) c << u.CampoLinha;
  // These four names get nothing from the loop above, so the description they need has to be added
  // by hand. Any rule for them that reads another column needs that column added here too.
  if (Tabela == u"formapag" || Tabela == u"ccustos" || Tabela == u"unidade" || Tabela == u"ccustop")
    c << QStringLiteral("descricao");
  if (Tabela == u"correio") c << QStringLiteral("Fantasia") << QStringLiteral("Objeto") << QStringLiteral("Documento");
  // Tables used in two places under the same field would list it twice: assunto yields "assunto"
  // for both atendcli and concluid, and one is kept. The comparison heeds letter case, so two
  // spellings of one column would both remain.
  c.removeDuplicates();
  return c;
}

// Unlike the other look-ups by table name here, this one ignores letter case, so "Conta" and
// "conta" give the same two columns.
QStringList ContadoresDaTabela(const QString& Tabela) {
  if (Tabela.compare(u"conta", Qt::CaseInsensitive) == 0)
    return {QStringLiteral("nossonumero"), QStringLiteral("numerolote")};
  return {};
}

// Built on the first call and returned by reference, so the caller neither owns nor changes it.
// Each message ends with an open bracket: the caller has to add the values of the listed columns
// and close it.
const std::vector<UsoUnidade>& UsosDaUnidade() {
  const QString base = QStringLiteral("Impossível excluir. Unidade usada ");
  const QStringList en{"empresa", "numero"};
  static const std::vector<UsoUnidade> u = {
      {"unidade", {"descricao"}, base + "como unidade relacionada nesta tabela em ["},
      {"estoque", {"empresa", "codigo"}, base + "na tabela de estoque em ["},
      {"estoqueunidade", {"id_estoque"}, base + "na tabela de Unidade relacionada no ítem do estoque ["},
      {"vendadet", en, base + "em produtos vendidos em ["},
      {"dethst", en, base + "em histórico ce produtos vendidos em ["},
      {"produtos", en, base + "em produtos no produção em ["},
      {"prodthst", en, base + "em histórico de produtos no produção em ["},
      {"matprima", en, base + "em matéria prima de produtos no produção em ["},
      {"matphst", en, base + "em histórico de matéria prima de produtos no produção em ["},
      {"osdet", en, base + "em Ordem de serviço em ["},
      {"osdethst", en, base + "em histórico de Ordem de serviço em ["},
      {"movdet", en, base + "em venda de combustível em ["},
      {"FarmaciaPopular", en, base + "em farmácia popular em ["},
  };
  return u;
}

// The type arrives as text and is trimmed first, so " 2 " still gives "Contas a Receber".
QString LugarDoTipoRecpag(const QString& Tipo, bool ComPerdido) {
  static const QHash<QString, QString> lugares = {
      {"1", "Contas a Pagar"},   {"2", "Contas a Receber"},  {"3", "Contas Pagas"},
      {"4", "Contas Recebidas"}, {"5", "Comissões a Pagar"}, {"6", "Comissões Pagas"},
  };
  const QString t = Tipo.trimmed();
  // Type 8 is kept out of the map so that it answers only on request. Without ComPerdido it goes
  // on to the map, finds no entry and gives an empty text, like any unknown type.
  if (ComPerdido && t == u"8") return QStringLiteral("Fundos perdido");
  return lugares.value(t);
}

// value_or(0) folds "no whole number" into zero, so one test refuses both. The stored text is
// written afresh from the parsed number instead of being copied from the entry, so leading zeros
// do not survive.
std::optional<QString> TextoNumericoCampo(const QString& Texto) {
  const qint64 n = InteiroDoTexto(Texto).value_or(0);
  if (n == 0) return std::nullopt;
  return QString::number(n);
}

// Same refusal as TextoNumericoCampo, but the accepted number is padded: 7 is stored as "07". Zero
// is refused before the padding, so "00" is never stored.
std::optional<QString> TextoBombaNome(const QString& Texto) {
  const qint64 n = InteiroDoTexto(Texto).value_or(0);
  if (n == 0) return std::nullopt;
  return CompletaZeros(n, 2);
}

// An empty string and nullopt are different answers: the first is an accepted entry that stores an
// empty text, the second a refusal. Callers must test the optional itself, not whether its text is
// empty.
std::optional<QString> TextoForcaDecimal(const QString& Texto, NumeroDigitado* Recusa) {
  // Only the first character counts, so " 12" also gives the empty text and its digits are
  // ignored. This has to come before the parsing, which would otherwise decide about such an
  // entry.
  if (Texto.startsWith(u' ')) return QString();
  // Leaving the field empty stores a formatted zero with two decimals, not an empty text; the
  // leading blank is the way to get that.
  if (Texto.isEmpty()) return FloatToStrF(0, TFloatFormat::ffNumber, 10, 2);
  const NumeroDigitado n = LeNumeroDigitado(Texto);
  if (!n.Valido) {
    // The reason is written only on a refusal and only when the caller passed a place for it.
    // After an accepted entry, Recusa still holds whatever it held before.
    if (Recusa) *Recusa = n;
    return std::nullopt;
  }
  return FloatToStrF(n.Valor, TFloatFormat::ffNumber, 10, 2);
}

// What comes back is the list's own spelling, never the typed one, so the column holds only items
// of Lista or an empty text.
std::optional<QString> OpcaoDaLista(const QString& Texto, const QStringList& Lista) {
  // Accepted without looking at the list, even when the list has no empty item.
  if (Texto.isEmpty()) return QString();
  const int i = kv::ItemDoTexto(Lista, Texto);
  if (i < 0) return std::nullopt;
  return Lista.at(i);
}

// The empty test is needed because QString::contains answers true for an empty text. The search is
// for any run of characters and heeds letter case, so part of a word is accepted as well; OpcaoDe
// is the check for whole options.
bool DentroDe(const QString& Valor, const QString& Permitidos) {
  return !Valor.isEmpty() && Permitidos.contains(Valor);
}

// The presence of a comma in Opcoes decides how it is read, so a list of whole words needs at
// least one comma; a single word without one would be taken as separate letters.
bool OpcaoDe(const QString& Valor, const QString& Opcoes) {
  if (Valor.isEmpty()) return false;
  // The length test keeps out runs of letters: with " SN" the value "SN" is contained but has two
  // characters, so it is refused, while "S" and a single blank pass.
  if (!Opcoes.contains(u',')) return Valor.size() == 1 && Opcoes.contains(Valor);
  // Blanks around an option are dropped but those of the value are not: "sim ou não , nota"
  // accepts "nota" and refuses "nota ". An empty option, as between two commas, matches nothing
  // because empty values were turned away above.
  for (const QString& o : Opcoes.split(u','))
    if (o.trimmed() == Valor) return true;
  return false;
}

// The tests run in order and the first hit wins, so a statement holding both "|E520|" and "|E530|"
// counts as E520. These two are searched in the statement as written, in capitals and between
// bars.
QString RegistroSpedDaConsulta(const QString& Sql) {
  if (Sql.contains(u"|E520|")) return QStringLiteral("E520");
  if (Sql.contains(u"|E530|")) return QStringLiteral("E530");
  // simplified turns tabs and line breaks into blanks, and remove then drops them all; removing
  // blanks alone would leave a line break between name and value. Thus "Registro = '1210'" becomes
  // "registro='1210'" and is found whatever its spacing or letter case.
  const QString s = Sql.simplified().remove(u' ').toLower();
  if (s.contains(u"registro='1200'")) return QStringLiteral("1200");
  if (s.contains(u"registro='1210'")) return QStringLiteral("1210");
  return {};
}
