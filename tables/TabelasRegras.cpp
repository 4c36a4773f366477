/*
 * Holds the rules of the lookup-table screens as data and small functions: which openers exist,
 * what they select, their button rights and pages, the F3 pickers of their columns, ordering by a
 * title and cell colours. The opener's name, such as EditarBanco, ties the parts together:
 * AbridorDaTabela derives it from a table name, AbridorDe finds its entry, PaginasDe its pages and
 * AbridorVinculado the statement for the rows of one document. The opener, page and picker
 * catalogues are built on first use in const statics, so pointers into them last until the program
 * ends. Statements are returned as text and not run here.
 */
#include "tables/TabelasRegras.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "tables/TabDb.h"

namespace {

using E = EstadoBotao;
// The default-built state. x3, aberto and chaves give it to Imprimir when an opener says nothing
// about printing; an opener that means a definite Desligado passes off instead.
const E manter{};
const E on{E::Ligado, {}};
const E off{E::Desligado, {}};
// EditarFeriado uses it for deleting, including and altering; EditarPriori uses it for deleting
// and altering only and leaves including on.
const E sup{E::Supervisor, {}};
// Ties a button to a named right. The key is kept exactly as spelled, upper and lower case
// included, so d("CprExcluirBanco") and d("cprexcluirbanco") are different texts. A misspelt key
// still compiles.
E d(const QString& chave) { return {E::Direito, chave}; }

// The order is delete, include, alter, print, and the braces in monta fill it by position. {on,
// off, on, on} of EditarCodOrigFornec therefore switches off including and nothing else. An empty
// {} leaves the four states default-built, the same as four times manter.
struct Botoes {
  E ex, in, al, im;
};
// p + "excluir", "incluir", "alterar" and "imprimir".
Botoes x4(const QString& p) { return {d(p + "excluir"), d(p + "incluir"), d(p + "alterar"), d(p + "imprimir")}; }
// For openers without a right for printing: x3("grusub") asks for grusubexcluir, grusubincluir and
// grusubalterar and leaves Imprimir at manter. Use x4 when the key with "imprimir" exists too.
Botoes x3(const QString& p) { return {d(p + "excluir"), d(p + "incluir"), d(p + "alterar"), manter}; }
// Takes the keys whole, for rights that are not a prefix followed by the verb, such as
// CprExcluirBanco, where the verb stands in the middle. The order is again delete, include, alter,
// print.
Botoes chaves(const char* ex, const char* in, const char* al, const char* im = nullptr) {
  // A null im means that no print key was given, as for EditarRateio, and must not reach d(),
  // which would turn it into a right with an empty name.
  return {d(ex), d(in), d(al), im ? d(im) : manter};
}
// Editing is open to everybody here and no right is named; only the print state can vary, as in
// aberto(on) for EditarNatureza or aberto(off) for EditarLacres.
Botoes aberto(E im = manter) { return {on, on, on, im}; }
// Three rights from the prefix and a print state fixed by the caller: on for EditarPetEspecie, off
// for EditarPetPatologia. x3 is the same thing with manter.
Botoes x3im(const QString& p, E im) { return {d(p + "excluir"), d(p + "incluir"), d(p + "alterar"), im}; }

// Each mark is one bit, so marks combine with | and are tested with &. F | DEPOIS is 1 + 4 = 5:
// the tests against F and DEPOIS succeed and the other four fail. A new mark needs the next free
// power of two, 64, and a line of its own in ab(), or it has no effect.
enum Marca : unsigned { F = 1, MAX = 2, DEPOIS = 4, LEITURA = 8, LOCAL = 16, SEMRESET = 32 };

// Common constructor of the catalogue entries. The first four arguments are all plain text, so two
// swapped ones compile without complaint; the order is name, table, ordering, title. Sql and
// Dedicado stay empty here and are added by sql() and dedicado().
Abridor ab(const char* nome, const char* tabela, const char* ordem, const char* titulo, ModoAbridor modo, Botoes b,
           unsigned marcas = 0) {
  Abridor a;
  a.Nome = nome;
  a.Tabela = tabela;
  a.Ordem = ordem;
  a.Titulo = titulo;
  a.Modo = modo;
  a.Excluir = b.ex;
  a.Incluir = b.in;
  a.Alterar = b.al;
  a.Imprimir = b.im;
  // The masked value is zero or the bit itself, and the conversion to bool makes true of any
  // non-zero one, so LOCAL's 16 counts as much as F's 1.
  a.Filtro = marcas & F;
  a.Janela = marcas & MAX;
  a.MaximizaDepois = marcas & DEPOIS;
  a.SomenteLeitura = marcas & LEITURA;
  a.ConexaoLocal = marcas & LOCAL;
  a.SemReset = marcas & SEMRESET;
  return a;
}
// Gives an entry a statement of its own, for a filter, a join, a limit or chosen columns.
// Abridor::Statement then returns this text as it is, so the Ordem passed to ab() no longer shapes
// the query; an ordering has to be written in the statement too, as EditarConta does.
Abridor sql(Abridor a, const char* statement) {
  a.Sql = statement;
  return a;
}
// For an opener that works on a named dataset instead of a plain table. Table and ordering are
// passed empty, so EditarSaldo ends up with Dedicado "Saldo" and an empty Tabela. Such an entry
// must be opened through Dedicado, because Statement() has no table to build a query from.
Abridor dedicado(const char* nome, const char* conjunto, const char* titulo, ModoAbridor modo, Botoes b,
                 unsigned marcas = 0) {
  Abridor a = ab(nome, "", "", titulo, modo, b, marcas);
  a.Dedicado = conjunto;
  return a;
}

constexpr auto ARG = ModoAbridor::Argumento;
constexpr auto M = ModoAbridor::M;
constexpr auto VAZIO = ModoAbridor::Vazio;

// Name is the key by which montaPaginas, AbridorDaTabela, RegistroDoHistorico and AbridorVinculado
// refer to an entry, and it is compared letter by letter: the small d of Editardocumento belongs
// to it. Renaming an entry means renaming it in those places as well. An entry whose Ordem is
// empty must be wrapped in sql() or built by dedicado(), since the default statement needs an
// ordering. Names have to be unique, for AbridorDe stops at the first one.
std::vector<Abridor> monta() {
  return {
      // Products, stock and production.
      ab("EditarGrupo", "grupo", "descricao", "Grupo de Estoque", ARG, x4("grupo")),
      ab("EditarSubGrupo", "subgrupo", "descricao", "Sub-Grupo de Estoque", M, x4("subgrupo")),
      ab("EditarGruSub", "grusub", "grupo", "Grupo x SubGrupo de Estoque", M, x3("grusub")),
      ab("EditarUnidade", "unidade", "descricao", "Unidade de Estoque", ARG,
         chaves("excluirunidade", "incluirunidade", "alterarunidade", "imprimirunidade")),
      sql(ab("EditarEstoquePreco", "estoquepreco", "tabelacodigo", "Multiplos Preços de produto", ARG,
             x4("estoquemultiplo"), F | DEPOIS),
          "select * from estoquepreco group by tabelacodigo order by tabelacodigo"),
      dedicado("EditarGradeMovimento", "GradeMovimento", "Movimentação de Grade", ARG, x3("tabeladestino")),
      ab("EditarGradeDesc1", "gradedesc1", "gradedesc1", "Grade descrição 1", M, x3("gradedesc1")),
      ab("EditarGradeDesc2", "gradedesc2", "gradedesc2", "Grade descrição 2", M, x3("gradedesc2")),
      ab("EditarCodOrigFornec", "codorigfornec", "recno desc", "Relação de Produtos - Associação entre códigos", ARG,
         {on, off, on, on}, F | DEPOIS),
      ab("EditarRelacaoEntradaXML", "tabelarelacaoxmlentrada",
         "crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida", "Relação para entrada de XML", ARG,
         aberto()),
      ab("EditarImgFastFood", "imgfastfood", "imfast", "Imagens FastFood", M, {off, on, on, on}),
      ab("EditarImgGrupoFastFood", "imggrupofastfood", "imfast", "Imagens Grupo Fast Food", M, {off, on, on, on}),
      ab("EditarMargem", "margem", "margemInicio", "Margem de Lucro para Comissão", VAZIO, aberto()),
      ab("EditarPreco", "preco", "cliente", "Preço e prazo por cliente", M,
         chaves("PrecoExcluir", "PrecoIncluir", "PrecoAlterar", "PrecoImprimir")),
      ab("EditarDestino", "destino", "destino", "Tabela de destino de produção", ARG, x3("tabeladestino")),
      ab("EditarOperador", "operador", "operador", "Tabela de operador de processos", ARG, x3("tabelaoperador")),
      ab("EditarProdAtiv", "prodativ", "atividade", "Tabela de Atividade de Produção", ARG, x4("tabelaprocesso")),
      ab("EditarProdComplexidade", "prodcomplexidade", "qtprocesso", "Tabela de complexidade", ARG,
         x3("tabelacomplexidade")),
      ab("EditarMaquina", "maquina", "maquina", "Tabela de Máquinas", ARG, x3("tabelamaquina")),
      ab("EditarTipoImp", "tipoimp", "tipo", "Tipo de Impressão", VAZIO, x3("tabelaimpressao")),
      // Fiscal codes and fiscal devices.
      ab("EditarTributo", "tributo", "empresa,codigo", "Situação Tributária", ARG, x3("tributo")),
      ab("EditarTribPisCofins", "tribpiscofins", "empresa,codigo", "Pis e Cofins", ARG, x3("piscofins"), DEPOIS),
      ab("EditarIpi", "ipi", "codigoipi", "Código cst de Ipi", ARG, x3("ipi")),
      ab("EditarNatureza", "natureza", "codigo", "Natureza da Operação", ARG, aberto(on)),
      ab("EditarTabCEST", "tabcest", "item", "Código Especificador da Substituição Tributária – CEST", M, aberto(off),
         F),
      ab("EditarPisServico", "pisservico", "codigo", "Código de serviço", M, x3("pisservico")),
      ab("EditarPisAnp", "pisanp", "codigo", "Código de combustivel e solvente", M, x3("pisanp")),
      ab("EditarPisCredito", "piscredito", "codigo", "Código de crédito base de cálculo", M, x3("piscredito")),
      ab("EditarPisRetencao", "pisretencao", "codigo", "Código de Retenção Pis e Cofins", M, x3("pisretencao")),
      ab("EditarGeneroItem", "generoitem", "codigo", "Gênero do ítem Pis Cofins", M, x3("generoitem")),
      sql(ab("EditarIbpTax", "ibptax", "", "Tabela Ibptax ", M, {off, off, off, manter}, LEITURA | LOCAL),
          "select * from ibptax"),
      dedicado("EditarSint60A", "Sint60A", "Arquivo Sintegra Tipo 60 A", VAZIO, aberto(on), F | DEPOIS),
      dedicado("EditarIntervencao", "Intervencao", "Intervenção de Impressora Fiscal", VAZIO, x4("intervencao"),
               F | DEPOIS),
      dedicado("EditarAfere", "Afere", "Aferição", VAZIO, {d("AfericaoExcluir"), off, off, d("AfericaoImprimir")},
               DEPOIS),
      ab("EditarBomba", "bomba", "empresa,nome", "Bicos da pista", VAZIO,
         chaves("BicoExcluir", "BicoIncluir", "BicoAlterar", "BicoImprimir")),
      // Finance.
      sql(ab("EditarConta", "conta", "clienteconta", "Conta Corrente", VAZIO,
             chaves("CprExcluirConta", "CprIncluirConta", "CprAlterarConta", "CprImprimirConta"), F | DEPOIS),
          "select * from conta where ativa='S' order by clienteconta"),
      ab("EditarBanco", "banco", "descricao", "Tabela de bancos", M,
         chaves("CprExcluirBanco", "CprIncluirBanco", "CprAlterarBanco", "CprImprimirBanco")),
      ab("EditarFormaPag", "formapag", "descricao", "Forma de Pagamento", ARG,
         chaves("CprExcluirFPagamento", "CprIncluirFPagamento", "CprAlterarFPagamento", "CprImprimirFPagamento"),
         DEPOIS),
      dedicado("EditarCcustoP", "ccustop", "Centro de Resultado", ARG,
               chaves("CprExcluirCPrincipal", "CprIncluirCPrincipal", "CprAlterarcPrincipal", "CprImprimirCPrincipal"),
               F | DEPOIS),
      ab("EditarCcustoS", "ccustos", "descricao", "Plano de contas", ARG,
         chaves("CprExcluirCSecundario", "CprIncluirCSecundario", "CprAlterarcSecundario", "CprImprimirCSecundario"),
         F | MAX),
      ab("EditarMaster", "master", "descricao", "Centro Resultado Master", ARG, x3("master"), F),
      dedicado("EditarRateio", "Rateio", "Rateio de Plano de Contas", ARG,
               chaves("excluirrateio", "incluirrateio", "alterarrateio")),
      dedicado("EditarSaldo", "Saldo", "Saldo de Conta Bancária ", M, {off, off, off, d("CprImprimirSaldo")}, LEITURA),
      dedicado("EditarBordero", "bordero", "Borderô de Recebimentos Parcelados", VAZIO, aberto(on), F),
      ab("EditarTabOco", "taboco", "ocorrencia", "Tabela de Ocorrência de Cobrança", ARG, aberto(on)),
      sql(ab("EditarOcorreuHst", "ocorreuhst", "recno desc", "Registro de cobranças", VAZIO, {}, DEPOIS),
          "select * from ocorreuhst order by recno desc limit 0,100"),
      ab("EditarDolar", "dolar", "data desc", "Dolar diário", ARG,
         chaves("DolarExcluir", "DolarIncluir", "DolarAlterar", "DolarImprimir")),
      dedicado("EditarDescConvenio", "DescConvenio", "Desconto por convênio", ARG, x3("conveniodesconto")),
      ab("EditarEnvelope", "envelope", "numero", "Controle de Numeração de Envelope", M, x3("caixaenvelope")),
      // Addresses, people and organisation.
      ab("EditarEstado", "estado", "codigo", "Estados / Províncias", ARG, x4("estado")),
      ab("EditarCidade", "cidade", "cidade", "Tabela de cidades", M, aberto(), F),
      ab("EditarBairro", "bairro", "bairro", "Tabela de bairro", M, x3("bairro")),
      ab("EditarLogradouro", "logradouro", "logradouro", "Tabela de ogradouro", M, x3("logradouro")),
      sql(ab("EditarCep", "cep", "cep", "CEP - Mostrado apenas os 100 primeiros", ARG, x3("cep"), F),
          "select * from cep order by cep limit 0,100"),
      ab("EditarPais", "pais", "id_pais", "Tabela de países", ARG, x3("pais")),
      ab("EditarProfissao", "profissao", "descricao", "Tabela de Profissões", M, x4("secundariaprofissao")),
      ab("EditarCivil", "civil", "descricao", "Tabela de Estado Civil", M, aberto(on)),
      ab("EditarSituacao", "situacao", "situacao", "Tabela de Situação", M, x3("situacaosecundaria")),
      ab("EditarTipoSer", "tiposer", "descricao", "Tabela de Situação", ARG, x4("tiposervico")),
      ab("EditarTipoCli", "tipocli", "tipo", "Tipo de Cliente", ARG, x3("tipocli")),
      ab("EditarAtividad", "atividad", "atividade", "Atividade de Cliente e Fornecedor", M,
         chaves("clienteexcluiratividadetipocli", "clienteincluiratividadetipocli", "clientealteraratividadetipocli",
                "clienteimprimiratividadetipocli")),
      ab("EditarIndica", "indica", "indicacao", "Quem está Indicando", ARG, x4("indicacao"), MAX | DEPOIS),
      ab("EditarCiente", "ciente", "descricao", "Mídia de indicação", M, x3("origemindicacao")),
      ab("EditarMotivoCancela", "motivocancela", "descricao", "Motivo cancelamento", ARG,
         x3("tovarinmotivocanelamento")),
      ab("EditarTabOcor", "tabocor", "ocorrencia", "Tabela de Ocorrência", ARG, x3("tabelaocorrencia")),
      ab("EditarTransportadora", "transpor", "nome", "Tabela de Transportadora", VAZIO, aberto()),
      sql(ab("EditarOrgaoExpedidor", "orgaoexpedidor", "", "Orgão Expedidor", M,
             {d("temeriorgaoexcluir"), d("temeriorgaoincluir"), d("temeriorgaoalterar"), off}, SEMRESET),
          "select recno,descricao,sigla FROM orgaoexpedidor"),
      sql(ab("Editardocumento", "documentoidentificacao", "", "Documento Comprador", M,
             {d("temeridocumentoexcluir"), d("temeridocumentoincluir"), d("temeridocumentoalterar"), off}, SEMRESET),
          "select recno,descricao,codigo FROM documentoidentificacao"),
      ab("EditarSetor", "setor", "descricao", "Tabela de Setor", ARG, x4("orvantaorganizersetor"), DEPOIS),
      dedicado("EditarDepartamento", "Departamento", "Tabela de Departamentos", ARG, x4("tabelasdepartamento"), MAX),
      dedicado("EditarOrvantaOrganizerDepartamento", "Departamento", "Tabela de Departamentos", ARG,
               x4("orvantaorganizerdepartamento"), MAX),
      ab("EditarFuncao", "funcao", "descricao", "Tabela de Funções", VAZIO, x4("orvantaorganizerfuncao"), DEPOIS),
      dedicado("EditarVendedorGrupoSalario", "VendedorGrupoSalario", "Tabela de grupo de salário", M,
               x4("vendedorgruposalario")),
      dedicado("EditarVendedorSalario", "TabelaSalario", "Tabela de Salário", M,
               {off, off, off, d("orvantaorganizersalarioimprimir")}),
      dedicado("EditarTreinamento", "Treinamento", "Tabela de Treinamento", ARG,
               x3("contratosoftwareimplantacaotreinamento"), MAX),
      ab("EditarPontoOco", "pontooco", "descricao", "Ocorrência de Registro de Frequência", VAZIO,
         x3("pontoeletronicoocorrencia")),
      ab("EditarFeriado", "feriado", "dataferiado", "Tabela de Feríados", ARG, {sup, sup, sup, manter}),
      ab("EditarPriori", "priori", "prioridade", "Tipo de Prioridade", M, {sup, on, sup, manter}),
      ab("EditarAssunto", "assunto", "assunto", "Assunto do Orvanta", VAZIO, x3("orvantaassunto"), F),
      sql(ab("EditarCorreio", "correio", "datahoracriacao", "Controle de Correspondência", VAZIO, x3("tovarincorreio"),
             F | DEPOIS),
          "select * from correio where quemconfirmou='' or quemconfirmou is null order by datahoracriacao"),
      dedicado("EditarAgendaHistorico", "AgnHst", "Arquivo de Histórico de Agendamentos", VAZIO, {off, off, off, on},
               LEITURA),
      dedicado("EditarQuastroAlerta", "QuastroAlerta", "Quastro Alerta de Atividade", VAZIO, x4("quastroalerta")),
      ab("EditarPesquisaPer", "pesquisaper", "datacriacao desc", "Perguntas para pesquisa de satisfação", M, aberto(on),
         MAX),
      ab("EditarMesas", "mesas", "mesa", "Mesas", VAZIO,
         chaves("MesaExcluir", "MesaIncluir", "MesaAlterar", "MesaImprimir")),
      ab("EditarObsCoz", "obscoz", "codigo", "Observação para a Cozinha", M, x3("cozinha")),
      ab("EditarGrupoBens", "grupobens", "descricao", "Grupo de Bens", M, x3("bensgrupo")),
      ab("EditarSubGrupoBens", "subgrupobens", "descricao", "Sub Grupo de Bens", M, x3("benssubgrupo")),
      // System tables.
      ab("EditarUsuarios", "usuario", "usuario", "Usuários Ativos no Sistema", VAZIO, {on, off, off, manter}, DEPOIS),
      sql(ab("EditarSysInt", "sysint", "", "Mensagens do sistema", ARG, {off, off, off, on}, F | DEPOIS),
          "select * from sysint where id_erro<>2 and id_erro<>16 order by datahorasolucao,recno desc"),
      // Transport documents.
      ab("EditarVeiculoFiscal", "veiculofiscal", "recno desc", "Relação de veículos", M, aberto(off)),
      // The rows of one document: the statement and title come from the owner
      // the caller passes (AbridorVinculado).
      ab("Editarlocalcargadescarga", "localcargadescarga", "recno desc", "", M, aberto(off)),
      ab("EditarRelacaoReboque", "relacaoreboque", "recno desc", "", M, aberto(off)),
      ab("EditarCondutores", "condutores", "recno desc", "", M, aberto(off)),
      ab("EditarValePedagio", "valepedagio", "recno desc", "", M, aberto(off)),
      ab("EditarUfPercurso", "ufpercurso", "recno desc", "", M, aberto(off)),
      ab("EditarReferenciada", "notareferencia", "recno desc", "", M, aberto(off)),
      ab("EditarCpfCnpjAutorizado", "autorizadownload", "recno desc", "", M, aberto(off)),
      ab("EditarunidadeTransporteCarga", "unidadetransportecarga", "recno desc", "", M, aberto(off)),
      ab("EditarLacres", "lacres", "recno desc", "", M, aberto(off)),
      // The gross revenue table has no rights of its own: shown, not edited.
      ab("EditarReceitabruta", "receitabruta", "recno", "Receita Bruta", M, {off, off, off, manter}, LEITURA),
      // Union management: the two plain lists.
      ab("EditarSindicatoTipoContribuicao", "sindicatotipocontribuicao", "descricao", "Tipo de contribuição", ARG,
         x3("sindicatotipocontribuicao"), DEPOIS),
      ab("EditarSindicatoOrgao", "sindicatoorgao", "descricao", "Orgão contratante", M, x4("sindicatoorgao")),
      // Union management: the record editors on their own datasets.
      dedicado("EditarSindicatoBase", "SindicatoBase", "Base de Atuação", ARG, x4("sindicatobase"), F),
      dedicado("EditarSindicatoBeneficio", "SindicatoBeneficio", "Beneficios", ARG, x4("sindicatobeneficio"), F | MAX),
      dedicado("EditarSindicatoViagem", "SindicatoViagem", "Controle de Combustível", ARG, x4("sindicatoviagem"),
               F | MAX),
      dedicado("EditarSindicatoHomologacao", "SindicatoHomologacao", "Acompanhamento Homologação", ARG,
               x4("sindicatohomologacao"), F | MAX),
      dedicado("EditarSindicatoTriagem", "SindicatoTriagem", "Acompanhamento de Triagem", ARG, x4("sindicatotriagem"),
               F | MAX),
      dedicado("EditarSindicatoDsst", "SindicatoDsst", "Acompanhamento de DSST", ARG, x4("sindicatodsst"), F | MAX),
      dedicado("EditarSindicatoDocumento", "SindicatoDocumento", "Secretária Geral", ARG, x4("sindicatodocumento"),
               F | MAX),
      dedicado("EditarSindicatoDespesa", "SindicatoDespesa", "Relação de Despesas", ARG, x4("sindicatodespesa"),
               F | MAX),
      dedicado("EditarSindicatoProcesso", "SindicatoProcesso", "Acompanhamento de Processo", ARG,
               x4("sindicatoprocesso"), F | MAX),
      dedicado("EditarSindicatoJuridico", "SindicatoJuridico", "Acompanhamento Jurídico", ARG, x4("sindicatojuridico"),
               F | MAX),
      dedicado("EditarSindicatoLicitacao", "SindicatoLicitacao", "Acompanhamento de Licitação", ARG,
               x4("sindicatolicitacao"), F | MAX),
      dedicado("EditarSindicatoComunicacao", "SindicatoComunicacao", "Comunicação", VAZIO, x4("sindicatocomunicacao"),
               F | MAX),
      // The workers are browsed and filtered here, never edited.
      dedicado("EditarSindicatoTrabalhador", "Trabalhador", "Trabalhadores Sindicalizados", ARG, {}, F | MAX),
      dedicado("EditarSindicatoCipa", "SindicatoCipa", "Membros da Cipa", ARG, x4("sindicatocipa"), F | MAX),
      // Pet clinic.
      sql(ab("EditarPetVacina", "petvacina", "descricao", "Tabela de Vacinas", ARG, x4("petvacina")),
          "select * from petvacina order by descricao"),
      sql(ab("EditarPetMedicamento", "petmedicamento", "", "Tabela de medicamentos", VAZIO, x3("petmedicamento"),
             F | DEPOIS),
          "select * from petmedicamento"),
      sql(ab("EditarPetDoseVacina", "petdosevacina", "", "Vacinação de animais", ARG,
             {d("petdosevacinaexcluir"), off, d("petdosevacinaalterar"), on}, F | DEPOIS),
          "select * from petdosevacina"),
      ab("EditarPetEspecie", "petespecie", "descricao", "Tabela de Espécies", M, x3im("petespecie", on)),
      ab("EditarPetHabitacao", "pethabitacao", "descricao", "Tabela de habitação do animal", M, x3("pethabitacao")),
      ab("EditarPetPelagem", "petpelagem", "descricao", "Tabela de Pelagem", M, x4("petpelagem")),
      ab("EditarPetSituacao", "petsituacao", "descricao", "Tabela de situação do atendimento", M, x4("petsituacao")),
      ab("EditarPetPatologia", "petpatologia", "codigo", "Tabela de Patologia", ARG, x3im("petpatologia", off), F),
      ab("EditarPetExame", "petexame", "descricao", "Tabela de Exames", ARG, x3("petexame")),
      sql(ab("EditarPetRaca", "petraca", "descricao", "Tabela de Raças", ARG, x3im("petraca", on)),
          "select * from petraca order by descricao"),
      ab("EditarPetLaboratorio", "petlaboratorio", "descricao", "Tabela de Laboratório", ARG,
         x3im("petlaboratorio", on)),
      ab("EditarPetOcorrencia", "petocorrencia", "data,hora desc", "Tabela de Ocorrência", VAZIO,
         x3im("petocorrencia", off), F),
      // Dental clinic and optician.
      sql(ab("EditarDentalConvenio", "convenio", "planosaude", "Convênio / Plano de Saúde", ARG, aberto()),
          "select * from convenio order by planosaude"),
      ab("EditarDentalConvenioUs", "convenious", "planosaude", "Índice (US) Convênio", VAZIO, aberto()),
      ab("EditarDentalAnomalia", "anomalia", "descricao", "Anomalias Dentárias", M, aberto()),
      ab("EditarDentalAlteracaoPeriodonto", "periodonto", "descricao", "Alterações do Periodonto", M, aberto()),
      ab("EditarDentalRegiaoPeriapical", "periapic", "descricao", "Alterações da Região Periapical", M, aberto()),
      ab("EditarDentalOrgaoDentario", "orgaodt", "descricao", "Orgão Dentário", M, aberto()),
      ab("EditarDentalOutros", "outros", "descricao", "Outros", M, aberto()),
      ab("EditarDentalProcedimento", "procede", "descricao", "Procedimentos Odontológicos", M, aberto()),
      ab("EditarDentalMotivo", "motivo", "descricao", "Motivo da Consulta", M, aberto()),
      ab("EditarEspDente", "espdente", "descricao", "Especialidade", M, aberto()),
      ab("EditarTipoOculos", "tipooculos", "tipooculos", "Tabela de Tipo óculos", M, x3im("oticatipooculos", on)),
      ab("EditarClinica", "clinica", "clinica", "Tabela de Clínica", M, x3im("oticaclinica", on)),
      // User-named lists and the client edition's tables.
      ab("EditarTitulo01", "titulo01", "descricao", "Titulo 01", M, aberto()),
      ab("EditarTitulo02", "titulo02", "descricao", "Titulo 02", M, aberto()),
      ab("EditarTitulo03", "titulo03", "descricao", "Titulo 03", M, aberto(on)),
      ab("EditarTitulo04", "titulo04", "descricao", "Titulo 04", M, aberto(on)),
      ab("EditarTitulo05", "titulo05", "descricao", "Titulo 05", M, aberto(on)),
      ab("EditarTitulo06", "titulo06", "descricao", "Titulo 06", M, aberto(on)),
      ab("EditarTitulo07", "titulo07", "descricao", "Titulo 07", M, aberto(on)),
      ab("EditarTitulo08", "titulo08", "descricao", "Titulo 08", M, aberto(on)),
      ab("EditarTitulo09", "titulo09", "descricao", "Titulo 09", M, aberto(on)),
      ab("EditarTitulo10", "titulo10", "descricao", "Titulo 10", M, aberto(on)),
      ab("EditarTitulo11", "titulo11", "descricao", "Titulo 11", M, aberto(on)),
      ab("EditarTitulo12", "titulo12", "descricao", "Titulo 12", M, aberto(on)),
      ab("EditarExtra1", "extra1", "descricao", "Tabela de ", M, aberto(), F),
      ab("EditarExtra2", "extra2", "descricao", "Tabela de ", M, aberto()),
      ab("EditarExtra3", "extra3", "descricao", "Tabela de ", M, aberto()),
      ab("EditarPelTipo", "peltipo", "descricao", "Tipo de contrato", M, x3("peltipo")),
      ab("EditarPelStatus", "pelstatus", "descricao", "Status de contrato", M, x3("pelstatus")),
      // The maker's own tables.
      ab("EditarVersao", "versao", "versao desc,modulo", "Versão de Sistema - Kelvor", VAZIO, x3("sitetramulversao"),
         F),
      // Ordered by the hosting's name (the table has no other name column).
      ab("EditarWebHospedagem", "webhospedagem", "hospedagem", "Hospedagem dados Web", ARG, aberto()),
      // SPED registers: the F registers and block 1 by company and period.
      ab("EditarSpedF100", "spedf100", "empresa,dt_oper", "Registro F100", VAZIO, x3("spedf100")),
      ab("EditarSpedF120", "spedf120", "empresa,mesano", "Registro F120", VAZIO, x3("spedf120"), DEPOIS),
      ab("EditarSpedF130", "spedf130", "empresa,mesano", "Registro F130", VAZIO, x3("spedf130"), DEPOIS),
      ab("EditarSpedF600", "spedf600", "empresa,dt_ret", "Registro F600", VAZIO, x3("spedf600")),
      ab("EditarSpedF700", "spedf700", "empresa,mesano", "Registro F700", VAZIO, x3("spedf700"), DEPOIS),
      ab("EditarSpedF800", "spedf800", "empresa,dt_even", "Registro F800", VAZIO, x3("spedf800")),
      sql(ab("EditarSped1", "sped1", "empresa,mesano", "Registro 1", VAZIO, x3("sped1")),
          "select * from sped1  order by empresa,mesano"),
      // Registers 1200 and 1210 share a table, each with its own columns.
      sql(ab("EditarSpedF1200", "", "", "Registro 1200", M, x3("sped1200")),
          "select recno,empresa,registro,data,COD_AJ_APUR , SLD_CRED, CRED_APR,cred_receb,CRED_UTIL, SLD_CRED_FIM "
          "from Sped1200_1210 where registro='1200'"),
      sql(ab("EditarSpedF1210", "", "", "Registro 1210", M, x3("sped1210")),
          "select recno,empresa,registro,data,  TIPO_UTIL, NR_DOC, VL_CRED_UTIL from Sped1200_1210 where "
          "registro='1210'"),
      // E520 and E530 (EditarSpedE520_E530 with the register).
      sql(ab("EditarSpedE520", "", "", "Registro E520", M, x4("spedE520")),
          "select recno,empresa,registro,data, VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,VL_OD_IPI,VL_OC_IPI,VL_SC_IPI,"
          "VL_SD_IPI from spedE520_E530 where locate(registro,'|E520|')>0"),
      sql(ab("EditarSpedE530", "", "", "Registro E530", M, x4("spedE530")),
          "select recno,empresa,registro,data, IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ from spedE520_E530 where "
          "locate(registro,'|E530|')>0"),

      ab("EditarWebTipo", "webtipo", "descricao", "Tipo de servidor Web", ARG, {off, on, on, manter}),
      ab("EditarDskHalStatus", "dskhalstatus", "descricao", "Tabela de Status de contrato", ARG, aberto()),
      ab("EditarDskHalTipo", "dskhaltipo", "descricao", "Tabela de Tipo de contrato", ARG, aberto()),
      ab("EditarEqpt", "eqpt", "recno desc", "Cadastro de equipamentos", VAZIO, x3("sitetramulversao")),
      ab("EditarEmailPergunta", "emailpergunta", "pergunta", "Perguntas para validação de email", M,
         x3("sitetramulemailpergunta")),
      ab("EditarVideoAula", "videoaula", "id_videoaula", "Tabela de vídeo aula", ARG, aberto(on), DEPOIS),
      ab("EditarProjetoTabOrigem", "projetotaborigem", "descricao", "Origem da etapa do projeto", ARG,
         x3("tovarinprojetotabelaorigem")),
      ab("EditarProjetoTabTipo", "projetotabtipo", "descricao", "Tipo da etapa do projeto", ARG,
         x3("tovarinprojetotabelatipo")),
      ab("EditarPerfilGrupo", "perfilgrupo", "descricao", "Grupo de Perfil", ARG, x3("tovarinperfilgrupo")),
      ab("EditarPerfilBancoNome", "perfilbanconome", "descricao", "Nome dos arquivos", ARG,
         x3im("tovarinperfilbcnome", off)),
      // The caller's "M" is not used: the catalogue opens non-modally.
      ab("EditarModulosHalvani", "modulos", "tech,modulo", "Módulos Kelvor Halvani", VAZIO,
         x3im("sitetramulmodulos", on), F | DEPOIS),
      // Each field of a file profile beside the profile's name.
      sql(ab("EditarPerfilBancoStr", "perfilbancostr", "", "Dicionário de dados estrutura", ARG, x4("tovarinperfilbcstr"),
             F | DEPOIS),
          "select * from perfilbancostr inner join perfilbanconome on id_arquivo=perfilbanconome.recno order by "
          "perfilbanconome.descricao,pos,nome"),
      [] {
        // A lambda called on the spot, because dedicado() leaves Ordem empty and this entry needs
        // one; the initialiser list accepts only a finished value.
        Abridor a = dedicado("EditarCalimoPerfil", "CalimoPerfil", "Perfil do Calimo Atividades", VAZIO,
                             x3("calimoperfilatv"), F);
        // Set after dedicado(), which has just passed an empty ordering to ab().
        a.Ordem = QStringLiteral("nomecalimo,nomeatividade");
        return a;
      }(),
  };
}

}  // namespace

// EditarBanco gives "select * from banco order by descricao". Ordem is pasted in unchanged, so it
// may hold several columns and a direction, as in "versao desc,modulo".
QString Abridor::Statement() const {
  // The entry's own statement wins over Tabela and Ordem, even when those are filled in.
  if (!Sql.isEmpty()) return Sql;
  return QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by ") + Ordem;
}

// The list is built at the first call and shared afterwards. AbridorDe hands out addresses of its
// elements, so it has to remain const: adding an element later could move the vector's storage and
// leave those pointers dangling.
const std::vector<Abridor>& Abridores() {
  static const std::vector<Abridor> a = monta();
  return a;
}

// Walks the catalogue in order and compares exactly, case included. An unknown name gives null, so
// the result must be tested before it is used; the pointer belongs to the catalogue and must not
// be deleted.
const Abridor* AbridorDe(const QString& Nome) {
  for (const Abridor& a : Abridores())
    if (a.Nome == Nome) return &a;
  return nullptr;
}

// Data is opened for an empty mode, for "M" and for a whole number above zero. "0", a negative
// number and any text that InteiroDoTexto cannot read count as 0 and answer false. The letter is
// compared as a capital, so "m" is not taken for "M".
bool ModoAbreDados(const QString& Modo) {
  return Modo.isEmpty() || Modo == u"M" || InteiroDoTexto(Modo).value_or(0) > 0;
}

// The same modes as ModoAbreDados except "M": an empty mode or "5" opens data and is non-modal,
// "M" opens data and is modal, and "0" is false in both. A change to what counts as a valid number
// belongs in both functions.
bool ModoNaoModal(const QString& Modo) {
  return Modo.isEmpty() || (Modo != u"M" && InteiroDoTexto(Modo).value_or(0) > 0);
}

// A closed table shows its title alone; an open one with 12 rows shows " Tabela de bancos - 12
// Registro(s)". The leading blank is there in both cases. RecontaLegenda looks for the ending
// written here, so the two texts must change together.
QString LegendaTabela(const QString& Titulo, int Registros, bool Aberta) {
  if (!Aberta) return u' ' + Titulo;
  return u' ' + Titulo + QStringLiteral(" - ") + QString::number(Registros) + QStringLiteral(" Registro(s)");
}

QString RecontaLegenda(const QString& Legenda, int Registros) {
  // The number is part of the match while " Registro(s)" is captured as group 1, so the number can
  // be replaced and the words put back as they were. The brackets are escaped because they are
  // literal in the caption.
  static const QRegularExpression contagem(QStringLiteral("\\d+( Registro\\(s\\))"));
  QRegularExpressionMatch m;
  // The search takes the last match, for a title may contain numbers of its own. A caption without
  // a count, as LegendaTabela writes for a closed table, is returned unchanged.
  if (Legenda.lastIndexOf(contagem, -1, &m) < 0) return Legenda;
  // " Registro 1210 - 3 Registro(s)" with 7 becomes " Registro 1210 - 7 Registro(s)": the 1210 is
  // not followed by the words, so it survives, and whatever stands after the count is kept as
  // well.
  return Legenda.left(m.capturedStart()) + QString::number(Registros) + m.captured(1) + Legenda.mid(m.capturedEnd());
}

// Adds 40 on either side of the summed columns and never goes beyond the screen less 30. Columns
// of 100 and 200 on a screen of 1024 give 40 + 300 + 40 = 380; on a screen of 300 the limit of 270
// applies instead. Without columns the result is 80, or less on a very narrow screen.
int LarguraTabela(const QList<int>& LargurasColunas, int LarguraTela) {
  int w = 40;
  for (int l : LargurasColunas) w += l;
  w += 40;
  return std::min(LarguraTela - 30, w);
}

namespace {
// Written in lower case because TabelaConhecida lowers the name before it searches. The names are
// independent of the map in AbridorDaTabela: "vendedor" and "cliente" are here without an opener
// there, while "priori" and "assunto" have an opener and are not here. A new table may need an
// entry in both.
const QString kNomesConhecidos = QStringLiteral(
    "master,descconvenio,vendedor,tabocor,formapag,fornec,perfilgrupo,profissao,cliente,clipot,funcao,emailpergunta,"
    "subgrupobens,grupobens,petespecie,natureza,dentista,ibptax,pethabitacao,modulos,petpelagem,petraca,cidade,pais,"
    "planosaude,peltipo,pelstatus,estado,bairro,cep,indicacao,logradouro,origemindicacao,tiposer,ipi,destino,"
    "vendedorgruposalario,petvacina,petexame,petsituacao,espdente,motivo,atividad,civil,tipocli,naturezaoperacao,conta,"
    "ccustos,dskhaltipo,centroresultados,tribpiscofins,generoitem,pisservico,piscredito,pisretencao,motivocancela,"
    "estoquepreco,extra1,extra2,extra3,grupo,treinamento,subgrupo,tributo,unidade,situacao,setor,dskhalstatus,"
    "departamento,banco,gradedesc1,pisanp,gradedesc2,petlaboratorio,sindicatoorgao,orgaoexpedidor,"
    "documentoidentificacao,tabcest,projetoetapascript,projetotaborigem,perfilbase,perfilbanconome,"
    "sindicatotipocontribuicao,projetotabtipo,webhospedagem,webtipo,clinica,tipooculos");
}  // namespace

// Builds statement and title for the openers whose rows belong to one document; monta lists them
// with an empty title for that reason. The query always compares the owner's id and tipo, and for
// three of the tables a third column too, then orders by recno, newest number first. The names in
// the table below must equal those in monta.
AberturaVinculada AbridorVinculado(const QString& Nome, const DonoDocumento& Dono) {
  // A null extra means that the table has no third comparison. A null titulo marks the two tables,
  // localcargadescarga and lacres, whose titles are put together by branches of their own further
  // down.
  struct Vinculo {
    const char* nome;
    const char* tabela;
    const char* coluna;  // the owner column compared with the parent's id
    const char* extra;   // the column compared with the third argument
    const char* titulo;
  };
  // The owner column is not the same everywhere: most tables use id_tabela, but
  // unidadetransportecarga uses id_referencia and lacres uses id_undtransporte. Copying a
  // neighbouring row without checking this would select by a wrong column.
  static const Vinculo vinculos[] = {
      {"Editarlocalcargadescarga", "localcargadescarga", "id_tabela", "cargadescarga", nullptr},
      {"EditarRelacaoReboque", "relacaoreboque", "id_tabela", nullptr, "Relação de veículo de tração / reboque - "},
      {"EditarCondutores", "condutores", "id_tabela", nullptr, "Relação de condutores - "},
      {"EditarValePedagio", "valepedagio", "id_tabela", nullptr, "Relação de vale pedagio - "},
      {"EditarUfPercurso", "ufpercurso", "id_tabela", nullptr, "Local ufpercurso - "},
      {"EditarReferenciada", "notareferencia", "id_tabela", nullptr, "Chave de notas referênciadas - "},
      {"EditarCpfCnpjAutorizado", "autorizadownload", "id_tabela", nullptr, "CNPJ e CPF autorizados - "},
      {"EditarunidadeTransporteCarga", "unidadetransportecarga", "id_referencia", "destino",
       "Unidade de transporte - "},
      {"EditarLacres", "lacres", "id_undtransporte", "destinolacre", nullptr},
  };
  using sqltexto::q;
  for (const Vinculo& v : vinculos) {
    // The opener's name has to match exactly; a name outside the table falls through the loop to
    // the empty result at the end.
    if (Nome != QLatin1String(v.nome)) continue;
    AberturaVinculada a;
    a.Tabela = QString::fromLatin1(v.tabela);
    // An id that is no whole number matches no row, as the empty id does.
    bool numero = false;
    // The key arrives as text. Blanks around it are removed, and numero tells a real 0 from a text
    // that is no number, which the returned value alone could not do since both give 0.
    const qlonglong id = Dono.Chave.trimmed().toLongLong(&numero);
    // With a key of " 15 " for EditarCondutores this reads "select * from condutores where
    // id_tabela=15 and tipo=" followed by the quoted Tipo. The number is written back from the
    // parsed value, so the text of the key itself does not enter the statement. A key such as
    // "12a" gives 1=0: a valid query with the table's columns and no rows.
    a.Sql = QStringLiteral("select * from ") + a.Tabela + QStringLiteral(" where ") +
            (numero ? QLatin1String(v.coluna) + u'=' + QString::number(id) : QStringLiteral("1=0")) +
            QStringLiteral(" and tipo=") + q(Dono.Tipo);
    // Only localcargadescarga compares CargaDescarga; the other tables with a third column compare
    // Destino. The value is computed for every table but used only if extra is set.
    const QString terceiro = a.Tabela == u"localcargadescarga" ? Dono.CargaDescarga : Dono.Destino;
    if (v.extra) a.Sql += QStringLiteral(" and ") + QLatin1String(v.extra) + u'=' + q(terceiro);
    // Comes last because the third condition, when there is one, still had to be appended to the
    // where part.
    a.Sql += QStringLiteral(" order by recno desc");
    // "C" in either case reads "carregamento" and every other value, the empty one included, reads
    // "descarregamento". This title ends with Tipo, the one of lacres with Destino. The last
    // branch is reached only by tables whose titulo is not null.
    if (a.Tabela == u"localcargadescarga")
      a.Titulo = QStringLiteral("Local ") +
                 (Dono.CargaDescarga.toUpper() == u"C" ? QStringLiteral("carregamento")
                                                       : QStringLiteral("descarregamento")) +
                 QStringLiteral(" - ") + Dono.Tipo;
    else if (a.Tabela == u"lacres")
      a.Titulo = QStringLiteral("Lacres - ") + Dono.Destino;
    else
      a.Titulo = QString::fromUtf8(v.titulo) + Dono.Tipo;
    return a;
  }
  // An opener that is not tied to a document gives a result with an empty table and statement,
  // which is how a caller can tell it from a linked one.
  return {};
}

bool TabelaConhecida(const QString& Nome) {
  const QString n = Nome.toLower();
  // The empty name is refused first because every text contains the empty string, so contains()
  // alone would answer true for it.
  return !n.isEmpty() && kNomesConhecidos.contains(n);
}

// Finds the opener for a table name in any letter case; keys must therefore be written in lower
// case or they are never found. The key is the name a caller knows, not always the opener's
// Tabela: "planosaude" leads to EditarDentalConvenio, which opens convenio, and "natureza" and
// "naturezaoperacao" share one opener. An empty answer means that there is no opener.
QString AbridorDaTabela(const QString& Nome) {
  static const QHash<QString, QString> abridores = {
      {"estoquepreco", "EditarEstoquePreco"},
      {"priori", "EditarPriori"},
      {"assunto", "EditarAssunto"},
      {"tabcest", "EditarTabCEST"},
      {"formapag", "EditarFormaPag"},
      {"destino", "EditarDestino"},
      {"tabocor", "EditarTabOcor"},
      {"ibptax", "EditarIbpTax"},
      {"ccustos", "EditarCcustoS"},
      {"treinamento", "EditarTreinamento"},
      {"pisretencao", "EditarPisRetencao"},
      {"piscredito", "EditarPisCredito"},
      {"pisanp", "EditarPisAnp"},
      {"pisservico", "EditarPisServico"},
      {"generoitem", "EditarGeneroItem"},
      {"descconvenio", "EditarDescConvenio"},
      {"vendedorgruposalario", "EditarVendedorGrupoSalario"},
      {"natureza", "EditarNatureza"},
      {"naturezaoperacao", "EditarNatureza"},
      {"banco", "EditarBanco"},
      {"conta", "EditarConta"},
      {"gradedesc1", "EditarGradeDesc1"},
      {"gradedesc2", "EditarGradeDesc2"},
      {"departamento", "EditarDepartamento"},
      {"tribpiscofins", "EditarTribPisCofins"},
      {"master", "EditarMaster"},
      {"profissao", "EditarProfissao"},
      {"setor", "EditarSetor"},
      {"funcao", "EditarFuncao"},
      {"subgrupobens", "EditarSubGrupoBens"},
      {"grupobens", "EditarGrupoBens"},
      {"cidade", "EditarCidade"},
      {"pais", "EditarPais"},
      {"estado", "EditarEstado"},
      {"bairro", "EditarBairro"},
      {"cep", "EditarCep"},
      {"indicacao", "EditarIndica"},
      {"logradouro", "EditarLogradouro"},
      {"origemindicacao", "EditarCiente"},
      {"atividad", "EditarAtividad"},
      {"civil", "EditarCivil"},
      {"tiposer", "EditarTipoSer"},
      {"tipocli", "EditarTipoCli"},
      {"centroresultados", "EditarCcustoP"},
      {"grupo", "EditarGrupo"},
      {"subgrupo", "EditarSubGrupo"},
      {"tributo", "EditarTributo"},
      {"unidade", "EditarUnidade"},
      {"motivocancela", "EditarMotivoCancela"},
      {"situacao", "EditarSituacao"},
      {"orgaoexpedidor", "EditarOrgaoExpedidor"},
      {"ipi", "EditarIpi"},
      {"documentoidentificacao", "Editardocumento"},
      {"sindicatotipocontribuicao", "EditarSindicatoTipoContribuicao"},
      {"sindicatoorgao", "EditarSindicatoOrgao"},
      {"petvacina", "EditarPetVacina"},
      {"petespecie", "EditarPetEspecie"},
      {"pethabitacao", "EditarPetHabitacao"},
      {"petpelagem", "EditarPetPelagem"},
      {"petsituacao", "EditarPetSituacao"},
      {"petexame", "EditarPetExame"},
      {"petraca", "EditarPetRaca"},
      {"petlaboratorio", "EditarPetLaboratorio"},
      {"planosaude", "EditarDentalConvenio"},
      {"motivo", "EditarDentalMotivo"},
      {"espdente", "EditarEspDente"},
      {"tipooculos", "EditarTipoOculos"},
      {"clinica", "EditarClinica"},
      {"extra1", "EditarExtra1"},
      {"extra2", "EditarExtra2"},
      {"extra3", "EditarExtra3"},
      {"peltipo", "EditarPelTipo"},
      {"pelstatus", "EditarPelStatus"},
      {"webhospedagem", "EditarWebHospedagem"},
      {"webtipo", "EditarWebTipo"},
      {"dskhalstatus", "EditarDskHalStatus"},
      {"dskhaltipo", "EditarDskHalTipo"},
      {"emailpergunta", "EditarEmailPergunta"},
      {"projetotaborigem", "EditarProjetoTabOrigem"},
      {"projetotabtipo", "EditarProjetoTabTipo"},
      {"perfilgrupo", "EditarPerfilGrupo"},
      {"perfilbanconome", "EditarPerfilBancoNome"},
      {"modulos", "EditarModulosHalvani"},
      // Openers nothing else calls, reached by their table's name.
      {"sindicatobase", "EditarSindicatoBase"},
      {"sindicatobeneficio", "EditarSindicatoBeneficio"},
      {"sindicatoviagem", "EditarSindicatoViagem"},
      {"sindicatohomologacao", "EditarSindicatoHomologacao"},
      {"sindicatotriagem", "EditarSindicatoTriagem"},
      {"sindicatodsst", "EditarSindicatoDsst"},
      {"trabalhador", "EditarSindicatoTrabalhador"},
      {"sindicatocipa", "EditarSindicatoCipa"},
      {"petmedicamento", "EditarPetMedicamento"},
      {"petdosevacina", "EditarPetDoseVacina"},
      {"petpatologia", "EditarPetPatologia"},
      {"petocorrencia", "EditarPetOcorrencia"},
      {"convenious", "EditarDentalConvenioUs"},
      {"anomalia", "EditarDentalAnomalia"},
      {"periodonto", "EditarDentalAlteracaoPeriodonto"},
      {"periapic", "EditarDentalRegiaoPeriapical"},
      {"orgaodt", "EditarDentalOrgaoDentario"},
      {"outros", "EditarDentalOutros"},
      {"procede", "EditarDentalProcedimento"},
      {"versao", "EditarVersao"},
      {"eqpt", "EditarEqpt"},
      {"videoaula", "EditarVideoAula"},
      {"perfilbancostr", "EditarPerfilBancoStr"},
      {"calimoperfil", "EditarCalimoPerfil"},
      {"spedf100", "EditarSpedF100"},
      {"spedf120", "EditarSpedF120"},
      {"spedf130", "EditarSpedF130"},
      {"spedf600", "EditarSpedF600"},
      {"spedf700", "EditarSpedF700"},
      {"spedf800", "EditarSpedF800"},
      {"sped1", "EditarSped1"},
      {"sped1200", "EditarSpedF1200"},
      {"sped1210", "EditarSpedF1210"},
      {"spede520", "EditarSpedE520"},
      {"spede530", "EditarSpedE530"},
  };
  // value() returns an empty string for a missing key, so the emptiness test doubles as the test
  // for presence.
  if (const QString a = abridores.value(Nome.toLower()); !a.isEmpty()) return a;
  // The twelve title lists.
  static const QRegularExpression titulo(QStringLiteral("^titulo(0[1-9]|1[0-2])$"));
  // The two digits are captured and reused: "Titulo07" gives EditarTitulo07. "titulo7" and
  // "titulo13" do not fit the pattern and end in the empty answer. Adding a thirteenth list means
  // widening the pattern as well as monta.
  if (const auto m = titulo.match(Nome.toLower()); m.hasMatch()) return QStringLiteral("EditarTitulo") + m.captured(1);
  return QString();
}

// Knows the six union records that can be reached from a history entry. The same six are named in
// PintorDaTabela for the Sindicato painter and pass through registro() in montaPaginas, so a
// seventh has to be added in all of these places and in monta.
std::optional<RegistroSindicato> RegistroDoHistorico(const QString& Tipo) {
  static const QHash<QString, QString> abridores = {
      {"sindicatodocumento", "EditarSindicatoDocumento"}, {"sindicatodespesa", "EditarSindicatoDespesa"},
      {"sindicatoprocesso", "EditarSindicatoProcesso"},   {"sindicatojuridico", "EditarSindicatoJuridico"},
      {"sindicatolicitacao", "EditarSindicatoLicitacao"}, {"sindicatocomunicacao", "EditarSindicatoComunicacao"}};
  // Tipo is not lowered here, unlike in AbridorDaTabela: "SindicatoDocumento" finds nothing,
  // "sindicatodocumento" does. An iterator is used because both the value and the key are wanted.
  const auto i = abridores.constFind(Tipo);
  if (i == abridores.constEnd()) return std::nullopt;
  // Gives the opener's name together with the type it was found under; an unknown type has already
  // left with nullopt.
  return RegistroSindicato{*i, i.key()};
}

QString TextoSemDireitoTabela() {
  return QStringLiteral(", você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!");
}

namespace {

// Builds a picker without an owner: Tabela stays unset, and montaSeletores or SeletorDe supplies
// it. The last three arguments are of one type and optional, so to give a right without condition
// and target the two before it must be passed as {}, as in {}, {}, "aeivercliente". Leaving one
// out would silently put the right into Condicao or Destino.
SeletorF3 seletor(QStringList colunas, const char* busca, QStringList lista, const char* copiada, const char* titulo,
                  const QString& condicao = QString(), const QString& destino = QString(),
                  const QString& direito = QString()) {
  SeletorF3 r;
  r.Colunas = colunas;
  r.TabelaBusca = busca;
  // The common case. The few pickers that list the workstation's companies overwrite it with "tmp"
  // after the call.
  r.Banco = QStringLiteral("rede");
  r.Lista = lista;
  r.Copiada = copiada;
  r.Titulo = titulo;
  r.Condicao = condicao;
  r.Destino = destino;
  r.Direito = direito;
  return r;
}

// Pickers for the columns of plain tables, found through SeletorDaColuna. The first entry that
// fits table and column wins, so a more specific one has to stand before a more general one for
// the same table.
std::vector<SeletorF3> montaSeletores() {
  // Keeps the rows whose Demissao is null or lies before the fixed date, and of those only the
  // ones with both apelido and direitosenha filled in. The brackets matter: without them "and"
  // would bind to the null test alone and let rows through on the date only. montaDedicados has a
  // copy of this text that must follow any change.
  const QString funcionarios =
      QStringLiteral(" where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and direitosenha<>''");
  // Adds the owning table to what seletor() builds. Its name must be in the lower case that
  // callers use, since SeletorDaColuna compares the table with case.
  auto s = [](const char* tabela, QStringList colunas, const char* busca, QStringList lista, const char* copiada,
              const char* titulo) {
    SeletorF3 r = seletor(colunas, busca, lista, copiada, titulo);
    r.Tabela = tabela;
    return r;
  };
  // Sets the four options of a picker at once. Whatever is not passed is set back to empty or
  // false, so wrapping an entry in com() twice would lose the options given the first time. As in
  // seletor(), the order is condition, target, right, and then proxima.
  auto com = [](SeletorF3 r, const QString& condicao = QString(), const QString& destino = QString(),
                const QString& direito = QString(), bool proxima = false) {
    r.Condicao = condicao;
    r.Destino = destino;
    r.Direito = direito;
    r.Proxima = proxima;
    return r;
  };
  // Where the copied value is a row number, as recno for setor's NomeDepartamento, Destino names
  // the id column, here Id_departamento. A '<empresa>' in a condition is a placeholder that
  // CondicaoSeletor replaces with a value of the current row, so its quotes and angle brackets
  // must be kept.
  std::vector<SeletorF3> v = {
      com(s("correio", {"Fantasia"}, "Cliente", {"Fantasia", "Nome"}, "fantasia", "Clientes"), {}, {}, "aeivercliente",
          true),
      com(s("perfilbancostr", {"nomearquivo"}, "perfilbanconome", {"Descricao", "recno"}, "recno", "Nome dos arquivos"),
          {}, "id_arquivo", {}, true),
      com(s("grusub", {"Grupo"}, "grupo", {"descricao"}, "descricao", "Grupo de Produto"), {}, {}, {}, true),
      com(s("grusub", {"SubGrupo"}, "subgrupo", {"descricao"}, "descricao", "Subgrupo de Produto"), {}, {}, {}, true),
      com(s("preco", {"cliente"}, "Cliente", {"Fantasia"}, "fantasia", "Relação de Clientes"), {}, {}, "aeivercliente"),
      s("estoquepreco", {"Empresa"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas"),
      com(s("formapag", {"ClienteConta"}, "Conta", {"ClienteConta"}, "ClienteConta", "Conta Corrente"), {}, {},
          "CprVerConta"),
      com(s("setor", {"NomeDepartamento"}, "departamento", {"Descricao", "recno"}, "recno", "Departamentos da Empresa"),
          {}, "Id_departamento", "tabelasdepartamentover"),
      com(s("setor", {"NomeResponsavel"}, "vendedor", {"apelido", "recno", "setor"}, "recno",
            "Relação de Funcionários"),
          funcionarios, "id_Responsavel", "vendedorver"),
      com(s("setor", {"NomeSubstituto"}, "vendedor", {"apelido", "recno", "setor"}, "recno", "Relação de Funcionários"),
          funcionarios, "id_substituto", "vendedorver"),
      com(s("conta", {"nomebanco"}, "Banco", {"Descricao"}, "Descricao", "Relação de Bancos"), {}, "NomeBanco",
          "CprVerBanco"),
      com(s("bomba", {"tanque"}, "Tanque", {"Nome", "material"}, "nome", "Relação de Tanques"),
          " where empresa='<empresa>'"),
      s("condutores", {"nome"}, "vendedor", {"nome", "cpf"}, "nome", "Tabela de funcionarios"),
      s("relacaoreboque", {"placa"}, "veiculofiscal", {"placa", "proprietario", "tipoveiculo"}, "placa",
        "Tabela de reboque"),
      s("ufpercurso", {"uf"}, "estado", {"codigo", "descricao"}, "codigo", "Tabela de Estados"),
      s("localcargadescarga", {"uf"}, "estado", {"codigo", "descricao"}, "codigo", "Tabela de Estados"),
      s("localcargadescarga", {"cidade"}, "cidade", {"cidade"}, "cidade", "Tabela de cidades"),
      s("veiculofiscal", {"ufveiculo", "uf"}, "estado", {"codigo", "descricao"}, "codigo", "Tabela de Estados"),
      com(s("kitprocesso", {"codigoproduto"}, "Estoque", {"Codigo", "TipoProduto", "Descricao"}, "Codigo",
            "Relação de serviços"),
          " where (TipoProduto='Serviço' or Tipoproduto='Produto' or TipoProduto='Matéria Prima') and "
          "Empresa='<empresa>'"),
      com(s("kitprima", {"CodigoProduto"}, "Estoque", {"Codigo", "TipoProduto", "Descricao"}, "Codigo",
            "Relação de Produtos e Serviços"),
          " where (TipoProduto='Produto' or TipoProduto='Serviço') and Empresa='<Empresa>'"),
      com(s("codorigfornec", {"codigo"}, "Estoque", {"Codigo", "TipoProduto", "Descricao"}, "Codigo",
            "Relação de Produtos e Matéria prima"),
          " where (TipoProduto='Produto' or TipoProduto='Matéria Prima') and Empresa='<empresa>' and ativo<>'N'"),
      s("codorigfornec", {"cfop"}, "Natureza", {"Codigo", "Descricao"}, "Codigo", "Natureza da Operação"),
      s("unidade", {"unidade"}, "Unidade", {"Descricao"}, "Descricao", "Tabela de Unidades"),
      s("convenious", {"PlanoSaude"}, "Convenio", {"PlanoSaude"}, "PlanoSaude", "Relação de Convênios"),
      s("transpor", {"Uf", "Uf2"}, "estado", {"codigo", "descricao"}, "codigo", "Tabela de Estados"),
      com(s("mesas", {"GarcomPadrao"}, "Vendedor", {"Nome"}, "Nome", "Relação de Garçons"),
          " where (Demissao='' or Demissao is null)"),
      // A reason of consultation is a procedure: F3 on any of its columns picks one.
      com(s("motivo", {"*"}, "procede", {"Descricao", "planosaude"}, "descricao", "Tabela de Procedimentos"), {},
          "Descricao"),
  };
  // These nine tables share one picker for empresa, differing only in the title of kitprima.
  // estoquepreco is not among them because it has its own entry above, which reads the Empresa
  // table.
  for (const char* t :
       {"formapag", "conta", "tribpiscofins", "tributo", "bomba", "kitprocesso", "kitprima", "ccustos", "mesas"}) {
    SeletorF3 e = s(t, {"empresa"}, "", {"Descricao"}, "Descricao",
                    QString::fromLatin1(t) == u"kitprima" ? "Tabela de Empresas" : "Relação de Empresas");
    e.TabelaBusca.clear();  // the workstation's visible companies, named at the call
    // Goes together with the cleared table name: the list comes from "tmp" and the caller has to
    // put in the table before it queries, while the pickers above carry both ready for use.
    e.Banco = QStringLiteral("tmp");
    v.push_back(e);
  }
  return v;
}

}  // namespace

// Finds the picker of a grid column, or null when F3 has nothing to offer there. The table is
// compared with case and the column without, since the catalogue mixes spellings such as
// "ClienteConta" and "cidade". A picker with several columns, like ufveiculo and uf of
// veiculofiscal, serves each of them. "*" counts only as the sole entry of Colunas and then fits
// any column, as for motivo.
const SeletorF3* SeletorDaColuna(const QString& Tabela, const QString& Coluna) {
  // Built once; the returned pointers refer into this vector, which is why it is static and const.
  static const std::vector<SeletorF3> seletores = montaSeletores();
  for (const SeletorF3& s : seletores)
    if (s.Tabela == Tabela &&
        (s.Colunas.contains(Coluna, Qt::CaseInsensitive) || s.Colunas == QStringList{QStringLiteral("*")}))
      return &s;
  return nullptr;
}

// The picker for the destination account of an apportionment, chosen at run time because its
// source depends on the destination centre. Tabela stays unset, for the caller already knows the
// column. It returns a value, not a pointer into a catalogue.
SeletorF3 SeletorSecundarioRatiar(bool PrincipalTemPrisec) {
  SeletorF3 r;
  r.Colunas = {QStringLiteral("secundarioratiar")};
  r.Banco = QStringLiteral("rede");
  r.Titulo = QStringLiteral("Plano de Contas Destino");
  if (PrincipalTemPrisec) {
    // The accounts already tied to the destination centre.
    r.TabelaBusca = QStringLiteral("prisec");
    // prisec names the account in the column secundario, while ccustos below calls it descricao.
    // Listed and copied column must therefore change along with the table.
    r.Lista = {QStringLiteral("secundario")};
    r.Copiada = QStringLiteral("secundario");
    // The placeholder is filled by CondicaoSeletor with the row's principalratiar, so the
    // destination centre has to be known before the picker opens.
    r.Condicao = QStringLiteral(" where principal='<principalratiar>'");
  } else {
    // Without accounts tied to the centre the whole of ccustos is offered, and no condition is
    // set.
    r.TabelaBusca = QStringLiteral("ccustos");
    r.Lista = {QStringLiteral("descricao")};
    r.Copiada = QStringLiteral("descricao");
  }
  return r;
}

// Replaces each '<name>' in a picker's condition with the value that Valor returns for the name. "
// where empresa='<empresa>'" keeps its text up to the equals sign and receives the quoted value
// after it. A condition without placeholders comes back unchanged.
QString CondicaoSeletor(const QString& Condicao, const std::function<QString(const QString&)>& Valor) {
  // The single quotes belong to the match, so they are removed along with the brackets and
  // EntreAspas puts the value's own in place. A placeholder written without quotes is not
  // recognised and would stay in the statement.
  static const QRegularExpression marca(QStringLiteral("'<(\\w+)>'"));
  QString r;
  qsizetype ultimo = 0;
  // The iteration runs over the original condition and the result grows separately, so a value
  // that itself looks like '<name>' is not expanded again.
  for (auto it = marca.globalMatch(Condicao); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Copies the text between the previous placeholder and this one, then the value. The name goes
    // to Valor as it is written, and the catalogues contain both '<empresa>' and '<Empresa>', so
    // the lookup behind Valor has to accept either case.
    r += Condicao.mid(ultimo, m.capturedStart() - ultimo) + EntreAspas(Valor(m.captured(1)));
    ultimo = m.capturedEnd();
  }
  // The part after the last placeholder, for instance " and ativo<>'N'" in the condition of
  // codorigfornec, would be lost without this.
  return r + Condicao.mid(ultimo);
}

// ---- Dedicated datasets and the detail grid

namespace {

// Pairs a picker with the dataset or detail table it belongs to. procura uses this Dono, so the
// picker's own Tabela is left unset in both lists below.
struct SeletorDe {
  QString Dono;  // the dataset or detail table
  SeletorF3 Seletor;
};

// Pickers for the columns of dedicated datasets. The fixed entries come first and the loops below
// add the columns that many union datasets share. procura takes the first fit, so a fixed entry
// for a dataset and column would win over one that a loop adds.
std::vector<SeletorDe> montaDedicados() {
  const QString funcionarios =
      QStringLiteral(" where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and direitosenha<>''");
  // A looser test than funcionarios: it asks only for an empty or null Demissao and does not look
  // at apelido or direitosenha.
  const QString ativos = QStringLiteral(" where (Demissao='' or Demissao is null)");
  // Some conditions depend on another column of the same row: for Intervencao the placa list is
  // limited by '<cliente>', and for Convenio the procedures by '<planosaude>'. Those columns have
  // to be filled before the dependent picker is of use.
  std::vector<SeletorDe> v = {
      {"Intervencao", seletor({"cliente"}, "Cliente", {"Fantasia", "nome"}, "fantasia", "Arquivo de Clientes", {}, {},
                              "aeivercliente")},
      {"Intervencao", seletor({"tecnico", "tecnicoexecutor"}, "Vendedor", {"Empresa", "Tipo", "Nome"}, "Nome",
                              "Relação de Funcionários", ativos)},
      {"Intervencao", seletor({"placa"}, "veiculos", {"Cliente", "Placa"}, "placa", "Arquivo de Série de Impressora",
                              " where cliente='<cliente>'")},
      {"PetVacina", seletor({"codigo"}, "estoque", {"descricao", "empresa", "recno"}, "recno", "Tabela de estoque", {},
                            "id_estoque")},
      {"PetMedicamento",
       seletor({"id_estoque"}, "estoque", {"empresa", "descricao", "saldo"}, "recno", "Tabela de estoque")},
      {"Treinamento", seletor({"modulo"}, "modulos", {"modulo", "versao", "tech"}, "modulo", "Relação de Módulos",
                              "where modulos.ativo='S' and modulos.visivel='S'", {}, "sitetramulmodulosver")},
      {"ccustop", seletor({"empresa"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas")},
      {"ccustop", seletor({"master"}, "master", {"descricao"}, "descricao", "Relação de Master", {}, {}, "masterver")},
      {"Departamento", seletor({"empresa"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas")},
      {"Departamento", seletor({"responsavel"}, "vendedor", {"apelido", "recno", "setor"}, "recno",
                               "Relação de Funcionários", funcionarios, "id_responsavel", "vendedorver")},
      {"Departamento", seletor({"substituto"}, "vendedor", {"apelido", "recno", "setor"}, "recno",
                               "Relação de Funcionários", funcionarios, "id_substituto", "vendedorver")},
      {"CalimoPerfil", seletor({"nomeatividade"}, "icatividade", {"nomeatividade", "setor"}, "nomeatividade",
                               "Relação de Atividades", " where tipoatividade='Automática Calimo' and ativo='S'")},
      {"CalimoPerfil", seletor({"nomecalimo"}, "vendedor", {"Apelido"}, "Apelido", "Relação de Atividades",
                               " where apelido like 'Calimo%'", {}, "utilitariodireitos")},
      {"Afere", seletor({"bomba"}, "Bomba", {"Nome"}, "Nome", "Relação de Bicos")},
      {"Kit", seletor({"empresa"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas")},
      {"Convenio", seletor({"tabelaprocedimento"}, "Procede", {"PlanoSaude", "Descricao"}, "PlanoSaude",
                           "Tabela de Procedimentos", " where PlanoSaude='<planosaude>'")},
      {"Convenio",
       seletor({"indicerelacionado"}, "ConvenioUs", {"PlanoSaude", "Indice"}, "PlanoSaude", "Tabela de Índice (US)")},
      {"Sint60A", seletor({"empresa"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas")},
      {"Rateio", seletor({"secundario"}, "ccustos", {"Descricao"}, "Descricao", "Plano de Contas Ratiado")},
      {"Rateio", seletor({"principalratiar"}, "ccustop", {"Descricao"}, "Descricao", "Centro de Resultado Destino")},
      {"SindicatoViagem",
       seletor({"funcionario"}, "Vendedor", {"Empresa", "Tipo", "Nome"}, "Nome", "Relação de Funcionários", ativos)},
      {"SindicatoDocumento", seletor({"setor"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Setor")},
      {"Trabalhador", seletor({"companhia"}, "cliente", {"fantasia", "nome"}, "fantasia", "Relação de Empresas", {}, {},
                              "aeivercliente")},
      {"SindicatoProcesso",
       seletor({"autor"}, "Trabalhador", {"nome", "identidade", "cpf"}, "nome", "Relação de Trabalhadores")},
  };
  // The companies of a rateio are the workstation's visible ones.
  SeletorF3 empresas = seletor({"empresarateio", "empresa"}, "", {"Descricao"}, "Descricao", "Empreas do Grupo");
  // As in montaSeletores, "tmp" goes with an empty table name that the caller fills in. seletor()
  // has set "rede", so it must be overwritten before the copy is pushed.
  empresas.Banco = QStringLiteral("tmp");
  v.push_back({"Rateio", empresas});
  // Twelve datasets take sede from the Empresa table. SindicatoLicitacao is not among them
  // although it has an empresa picker below, so the lists of these loops are not interchangeable.
  for (const char* d : {"SindicatoDespesa", "SindicatoBeneficio", "SindicatoViagem", "SindicatoCipa", "SindicatoDsst",
                        "SindicatoDocumento", "SindicatoHomologacao", "Trabalhador", "SindicatoTriagem",
                        "SindicatoBase", "SindicatoJuridico", "SindicatoProcesso"})
    v.push_back({d, seletor({"sede"}, "Empresa", {"Descricao"}, "Descricao", "Relação de Sedes")});
  // For these six the picker of empresa also shows cgc. It lists clients, not the Empresa table,
  // and so asks for the right aeivercliente.
  for (const char* d : {"SindicatoDespesa", "SindicatoBeneficio", "SindicatoCipa", "SindicatoDsst",
                        "SindicatoDocumento", "SindicatoHomologacao"})
    v.push_back({d, seletor({"empresa"}, "cliente", {"fantasia", "cgc", "nome"}, "fantasia", "Relação de Empresas", {},
                            {}, "aeivercliente")});
  // The same picker without cgc. A dataset belongs in one of the two loops only; in both, the
  // entry from the first would hide this one.
  for (const char* d : {"SindicatoLicitacao", "SindicatoTriagem", "SindicatoJuridico", "SindicatoProcesso"})
    v.push_back({d, seletor({"empresa"}, "cliente", {"fantasia", "nome"}, "fantasia", "Relação de Empresas", {}, {},
                            "aeivercliente")});
  // The worker is copied by name, not by a number, and no Destino is given.
  for (const char* d :
       {"SindicatoBeneficio", "SindicatoCipa", "SindicatoHomologacao", "SindicatoTriagem", "SindicatoJuridico"})
    v.push_back({d, seletor({"trabalhador"}, "Trabalhador", {"nome", "identidade", "cpf"}, "nome",
                            "Relação de Trabalhadores")});
  return v;
}

// Pickers for the grid that shows the details of a record. The table names can also occur in
// montaSeletores: there kitprocesso has codigoproduto and empresa, here atividade, maquina and
// operador, so the place of an entry decides which lookup finds it. For kitprima, Codigo is
// limited by '<EmpresaBaixa>', which the entry just before it fills.
std::vector<SeletorDe> montaDetalhes() {
  return {
      {"kitprocesso", seletor({"atividade"}, "ProdAtiv", {"Atividade", "id_prodativ"}, "id_prodativ",
                              "Relação de Atividades", {}, "id_prodativ")},
      {"kitprocesso", seletor({"maquina"}, "Maquina", {"Maquina", "id_maquina"}, "id_maquina", "Relação de Maquinas",
                              {}, "id_maquina")},
      {"kitprocesso", seletor({"operador"}, "Operador", {"Operador", "id_operador"}, "id_operador",
                              "Relação de Operadores", {}, "id_operador")},
      {"kitprima", seletor({"EmpresaBaixa"}, "Empresa", {"Descricao"}, "Descricao", "Tabela de Empresas")},
      {"kitprima", seletor({"Codigo"}, "Estoque", {"Codigo", "TipoProduto", "Descricao"}, "Codigo",
                           "Relação de Matéria Prima, Produto e serviços",
                           " where (TipoProduto='Matéria Prima' or TipoProduto='Serviço' or TipoProduto='Produto') and "
                           "Empresa='<EmpresaBaixa>'")},
      {"estoquepreco", seletor({"Codigo"}, "estoque", {"Descricao", "codigo"}, "codigo", "Tabela de Produtos",
                               " where empresa='<Empresa>'")},
      {"AuxPrisec", seletor({"secundario"}, "ccustos", {"descricao", "tipox", "codigo"}, "descricao", "Plano de Contas",
                            " where (ativo<>'N' or ativo is null) ", {}, "CprVerCSecundario")},
  };
}

// The lookup shared by dedicated and detail pickers. Unlike SeletorDaColuna it ignores case in the
// owner's name too, so "Kitprima" finds "kitprima", and it has no meaning for "*". The pointer
// refers into v: callers must pass a vector that outlives the result, as the two static ones below
// do, never a temporary.
const SeletorF3* procura(const std::vector<SeletorDe>& v, const QString& Dono, const QString& Coluna) {
  for (const SeletorDe& s : v)
    if (s.Dono.compare(Dono, Qt::CaseInsensitive) == 0 && s.Seletor.Colunas.contains(Coluna, Qt::CaseInsensitive))
      return &s.Seletor;
  return nullptr;
}

}  // namespace

// Dados is the dataset's name, the same text that dedicado() stores, for instance "Rateio". Null
// means that the column has no picker.
const SeletorF3* SeletorDoDedicado(const QString& Dados, const QString& Coluna) {
  // Filled on the first call only. It must stay static because procura returns an address inside
  // it.
  static const std::vector<SeletorDe> v = montaDedicados();
  return procura(v, Dados, Coluna);
}

// Searches the detail list alone; a column that is known only to SeletorDaColuna or
// SeletorDoDedicado gives null here.
const SeletorF3* SeletorDoDetalhe(const QString& Tabela, const QString& Coluna) {
  static const std::vector<SeletorDe> v = montaDetalhes();
  return procura(v, Tabela, Coluna);
}

// ---- The complementary page

int LinhaComplementar(int Slot) {
  // The first row holds eleven slots, 0 to 10, and the following ones ten each. This test takes
  // care of the odd one: by the formula below slot 10 would fit as well, but slot 0 and anything
  // negative are settled here.
  if (Slot <= 10) return 1;
  // Slot 11 gives 10 / 10 + 1 = 2, slot 20 still gives 2 and slot 21 gives 3. From slot 41 on the
  // answer stays 5, for the last row takes all that remains. SlotsDasLinhas starts its rows at the
  // same numbers, and the two must be changed together.
  return std::min(5, (Slot - 1) / 10 + 1);
}

int AlturaPaginaComplementar(int UltimaLinha, int AlturaLinha, int AlturaJanela) {
  // Without a used row the page takes 30 % of the window: 600 gives 180. Multiplying before
  // dividing keeps the integer result from dropping to 0.
  if (UltimaLinha <= 0) return AlturaJanela * 30 / 100;
  // One line more than the rows in use: three rows of 25 give 100.
  return AlturaLinha * (UltimaLinha + 1);
}

// Fits the fields of one complementary row into the room available. Widths that already fit are
// returned untouched; otherwise they shrink in proportion, while the gaps keep their size. The
// result has as many entries as the input, in the same order.
QList<int> LargurasLinhaComplementar(const QList<int>& Larguras, int Espaco, int Disponivel, int Minimo) {
  // Leaves early because the number of gaps is the number of fields less one, which would be -1
  // here.
  if (Larguras.isEmpty()) return Larguras;
  int total = Espaco * (static_cast<int>(Larguras.size()) - 1);
  for (int l : Larguras) total += l;
  if (total <= Disponivel) return Larguras;
  // The room for the fields alone, after the gaps are taken off. When the gaps use up everything
  // the result would be zero or negative, and 1 keeps the shares below from turning negative.
  const int campos = std::max(1, Disponivel - Espaco * (static_cast<int>(Larguras.size()) - 1));
  int soma = 0;
  for (int l : Larguras) soma += l;
  QList<int> r;
  // Widths 100 and 300 with a gap of 10 in 210 leave 200 for the fields and give 50 and 150. With
  // a minimum of 60 the first becomes 60 and the row is then wider than 210: the minimum outranks
  // the fit. The product is computed in 64 bits so that large widths cannot overflow, and the
  // division rounds down.
  for (int l : Larguras) r << std::max(Minimo, static_cast<int>(static_cast<qint64>(l) * campos / soma));
  return r;
}

// ---- Ordering by a grid title

QString SemOrdem(const QString& Sql) {
  // Matches in any letter case and with any amount of white space between the two words, a line
  // break included.
  static const QRegularExpression ordem(QStringLiteral("order\\s+by"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = ordem.match(Sql);
  // Cuts at the first "order by" and drops all that follows, a limit as well: "select * from cep
  // order by cep limit 0,100" leaves "select * from cep ". A statement without an ordering is
  // returned whole, so a new one can be appended in either case.
  return m.hasMatch() ? Sql.left(m.capturedStart()) : Sql;
}

QString PerguntaOrdemEmEdicao(const QString& Campo, const QString& Modo) {
  // The text begins with a comma, like the refusals in this file, so it is meant to follow words
  // that the caller puts in front. Campo and Modo are inserted as given, between square brackets.
  return QStringLiteral(", Atenção. você clicou no barra de títulos [") + Campo +
         QStringLiteral("] para ordenar por este campo porém  você está no modo de [") + Modo +
         QStringLiteral(
             "] de itens, se o sistema ordenar pelo título que clicou os dados alterados serão perdidos, "
             "confirma operação ?");
}

// Decides what a click on a column title does and returns the decision without touching the grid.
// Calculated columns have no column in the table to order by, so they are handled first: through a
// join where one is known, through their id column when they have one, else by a refusal. A stored
// column always reopens with a new statement. Generico says whether the caller's statement is
// reused or a new one is built from Tabela and Juncao.
OrdemTitulo OrdemPeloTitulo(const QString& Tabela, const QString& Sql, const QString& Campo, bool Calculado, bool TemId,
                            const QString& Juncao, bool Generico) {
  OrdemTitulo r;
  // Blanks at both ends let the text be pasted between two parts of a statement without running
  // words together.
  const QString juncaoBanco = QStringLiteral(" inner join perfilbanconome on id_arquivo=perfilbanconome.recno ");
  if (Calculado) {
    // Any calculated column of this table leads to the same ordering, by the file's description
    // and then nome and pos. Campo is not looked at, and CampoOrdem is not set.
    if (Tabela == u"perfilbancostr") {
      r.acao = OrdemTitulo::Reabre;
      r.Destaca = true;
      r.Juncao = juncaoBanco;
      r.Sql = QStringLiteral("select * from perfilbancostr ") + r.Juncao +
              QStringLiteral(" order by perfilbanconome.descricao,nome,pos");
      return r;
    }
    // Only for the generic grid; elsewhere a calculated column of ocorreuhst goes on to the id
    // test below.
    if (Generico && Tabela == u"ocorreuhst") {
      // Ordered through the table the calculated column reads.
      static const struct {
        // Each row gives the calculated column, the join that reaches the table it reads, and the
        // column there that carries the text. The order column is qualified with its table's name
        // because joined tables can share column names.
        const char *campo, *juncao, *ordem;
      } juncoes[] = {
          {"nomecliente", " inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente ", "cliente.fantasia"},
          {"nomeocorrencia", " inner join taboco on ocorreuhst.id_ocorrencia=taboco.recno ", "taboco.Ocorrencia"},
          {"apelidovendedor", " inner join vendedor on ocorreuhst.id_vendedor=vendedor.id_vendedor ",
           "vendedor.apelido"},
      };
      // Set before the search, so a calculated column outside the three also leaves with Destaca
      // true, but with acao and Sql as OrdemTitulo was built.
      r.Destaca = true;
      for (const auto& j : juncoes)
        if (Campo.compare(QLatin1String(j.campo), Qt::CaseInsensitive) == 0) {
          // A click on nomecliente gives "select * from ocorreuhst", the join with cliente and an
          // ordering by cliente.fantasia. The statement is written anew, so the limit 0,100 of
          // EditarOcorreuHst is not carried over.
          r.acao = OrdemTitulo::Reabre;
          r.Juncao = QString::fromUtf8(j.juncao);
          r.Sql = QStringLiteral("select * from ocorreuhst ") + r.Juncao + QStringLiteral(" order by ") +
                  QString::fromUtf8(j.ordem);
        }
      return r;
    }
    // Nothing to order by: the calculated column has neither a known join nor an id column. The
    // caller gets a message to show and no statement.
    if (!TemId) {
      r.acao = OrdemTitulo::Recusa;
      r.Mensagem = QStringLiteral(", esta celula não permite ordenação !!!");
      return r;
    }
    // No statement is produced here, only the field: a click on the calculated "cliente" answers
    // "id_cliente". The rows are therefore ordered by id and not by the text on display.
    r.acao = OrdemTitulo::SoCampo;
    r.CampoOrdem = QStringLiteral("id_") + Campo;
    return r;
  }
  // The name goes into the statement without quotes, where a quoted value would not work as a
  // column, so it passes through NomeTabelaSeguro first. CampoOrdem carries that result too, not
  // the raw Campo.
  const QString campo = NomeTabelaSeguro(Campo);
  r.acao = OrdemTitulo::Reabre;
  r.CampoOrdem = campo;
  r.Destaca = true;
  r.Juncao = Juncao;
  // Generic: "select * from banco order by descricao" with codigo becomes the same selection
  // ordered by codigo, and filters in the statement survive. Otherwise the statement starts again
  // from the table and Juncao, and whatever else Sql held is left out. The QString around the
  // first branch gives both branches a common type even when concatenation yields a builder type.
  r.Sql = Generico ? QString(SemOrdem(Sql) + QStringLiteral(" order by ") + campo)
                   : QStringLiteral("select * from ") + NomeTabelaSeguro(Tabela) + QStringLiteral(" ") + Juncao +
                         QStringLiteral(" order by ") + campo;
  return r;
}

// ---- Grid painters

Pintor PintorDaTabela(const QString& Tabela) {
  // Lowered once, so "Saldo" as the dedicated dataset spells it and "saldo" choose the same
  // painter. The names in the tests and lists below must be in lower case.
  const QString t = Tabela.toLower();
  if (t == u"saldo") return Pintor::Saldo;
  if (t == u"modulos") return Pintor::Modulo;
  if (t == u"sysint") return Pintor::SysInt;
  if (t == u"perfilbancostr") return Pintor::PerfilBancoStr;
  static const QStringList dentais = {"anomalia", "periodonto", "outros", "procede", "motivo", "periapic", "orgaodt"};
  if (dentais.contains(t)) return Pintor::Dental;
  // The six union tables whose grid has a picture column; the list agrees with
  // RegistroDoHistorico. Other union tables, such as sindicatobase, fall to Basico.
  static const QStringList sindicato = {"sindicatodocumento", "sindicatodespesa",   "sindicatoprocesso",
                                        "sindicatojuridico",  "sindicatolicitacao", "sindicatocomunicacao"};
  if (sindicato.contains(t)) return Pintor::Sindicato;
  return Pintor::Basico;
}

// Colours one cell in layers, each overwriting the one before: the stripe, the focus, the
// read-only colour, the table's own painter and the focus once more. Only C is changed. Colours
// that no step touches stay as the caller set them, so C must arrive with its normal background
// and font.
void PintaCelula(Pintor P, CelulaPintada& C) {
  using namespace cores;
  // Valor and Numero are optional callbacks. A missing one reads as an empty text or 0.0 instead
  // of being called, which std::function would answer with an exception.
  auto valor = [&C](const char* campo) { return C.Valor ? C.Valor(QString::fromLatin1(campo)) : QString(); };
  auto numero = [&C](const QString& campo) { return C.Numero ? C.Numero(campo) : 0.0; };
  // Stripes the records with an even number; odd ones keep the caller's background.
  if (C.Registro % 2 == 0) C.Fundo = Faixa;
  if (C.Focada) {
    C.Fundo = Selecao;
    C.Fonte = Preto;
  }
  // After the focus on purpose of layering: at this point a focused read-only cell shows the
  // read-only colour. Painters that break out of the switch get the selection back at the end;
  // Dental and Sindicato return earlier and keep this one.
  if (C.SoLeitura) {
    C.Fundo = SoLeitura;
    C.Fonte = Preto;
  }
  const QString campo = C.Campo.toLower();
  switch (P) {
    case Pintor::Basico:
      break;
    case Pintor::Modulo: {
      // Hidden comes before the technology: a module with visivel "N" gets the hidden colour
      // whatever its tech is.
      if (valor("visivel") == u"N") {
        C.Fundo = ModuloOculto;
        C.Fonte = Preto;
      } else {
        const QString tech = valor("tech");
        // -1 stands for no colour. "App", which the pick list of modulos offers too, is not named
        // here and so leaves stripe and font alone. The comparison respects case.
        const qint64 cor = tech == u"Desktop"   ? ModuloDesktop
                           : tech == u"Halvani" ? ModuloNuvem
                           : tech == u"Web"     ? ModuloWeb
                                                : -1;
        if (cor >= 0) {
          C.Fundo = cor;
          C.Fonte = Preto;
        }
      }
      // Tested last and outside the else, so an inactive module shows as inactive even if it is
      // hidden or has a technology colour.
      if (valor("ativo") == u"N") {
        C.Fundo = ModuloInativo;
        C.Fonte = Preto;
      }
      break;
    }
    case Pintor::SysInt:
      // A message without a solution date is red, one with a date green. A date made of blanks
      // counts as missing, and so does a missing Valor callback.
      C.Fonte = valor("datahorasolucao").trimmed().isEmpty() ? Vermelho : Verde;
      break;
    case Pintor::PerfilBancoStr:
      // Sets the font on both outcomes, so the caller's font colour does not survive in this
      // table; the background does.
      C.Fonte = valor("desktop") == u"S" ? Vermelho : Preto;
      break;
    case Pintor::Saldo: {
      // Colours the whole row by its SALDO. A negative one changes nothing here, so the other
      // cells keep their incoming font.
      if (numero(QStringLiteral("SALDO")) >= 0) C.Fonte = Verde;
      static const QStringList saldos = {"saldofuturocomlimite", "saldorealcomlimite", "saldorealizado", "saldo",
                                         "saldonaoconciliado"};
      // The balance columns go by their own value: with SALDO 100 and saldofuturocomlimite -50
      // that cell is red while the rest of the row is green. Zero counts as green. The test uses
      // the lowered name, the read uses the name as the grid spells it.
      if (saldos.contains(campo)) C.Fonte = numero(C.Campo) >= 0 ? Verde : Vermelho;
      break;
    }
    case Pintor::Dental:
      // The symbol column keeps a margin for its picture; no last steps.
      if (campo.contains(u"simbolo")) C.Margem = 27;
      return;
    case Pintor::Sindicato:
      // contains() and not equality, so a column whose name merely includes the word is treated as
      // the picture column too.
      if (campo.contains(u"imagemorvanta")) {
        // An empty value suppresses the drawing; a filled one gets the margin of 27. Without a
        // Valor callback the content is unknown, and the cell is treated as filled.
        if (C.Valor && C.Valor(C.Campo).isEmpty()) C.SemDesenho = true;
        else C.Margem = 27;
      }
      return;
  }
  // Repeats the focus colours because the painters above may have replaced them. Without this step
  // a focused cell in a red or green font, or on a module's colour, could not be told from its
  // neighbours.
  if (C.Focada) {
    C.Fundo = Selecao;
    C.Fonte = Preto;
  }
}

// ---- The pages an opener asks for

namespace {

// Base of the page entries: name, memo pages, Parte and Direita. Everything else keeps its default
// and is set by the callers. Nome must be spelled like the opener in monta, for PaginasDe compares
// with case.
PaginasAbridor paginas(const char* nome, std::vector<PaginaMemo> memos, int parte = 0, bool direita = false) {
  PaginasAbridor p;
  p.Nome = nome;
  // memos was taken by value, so moving it avoids a second copy and leaves the caller's list
  // alone.
  p.Memos = std::move(memos);
  p.Parte = parte;
  p.Direita = direita;
  return p;
}
// For openers with rows of extra fields and no memo page. Each inner list is one row, in the order
// that SlotsDasLinhas lays out: the first may hold 11 fields, the second to fourth 10 each, and at
// most five rows count. EditarSint60A uses the full 11 in its first row.
PaginasAbridor complemento(const char* nome, std::vector<QStringList> linhas) {
  PaginasAbridor p = paginas(nome, {});
  p.Linhas = std::move(linhas);
  p.Complementar = true;
  return p;
}

// Only openers that want something beyond the plain grid are listed; PaginasDe answers null for
// the others. Simple entries stand in the first list, and those that need single fields changed
// are built as locals and pushed after it. A memo is written as editor, column and caption.
std::vector<PaginasAbridor> montaPaginas() {
  std::vector<PaginasAbridor> v = {
      paginas("EditarGrupo", {}, 60),
      paginas("EditarTabCEST", {{"DbMemo", "descricao", "Descrição"}, {"DBMemo1", "ncm", "Alguns NCM associados"}}),
      paginas("EditarBanco", {{"DbMemo", "instrucao", "Observação para Boleto"}}, 20),
      paginas("EditarOcorreuHst", {{"DBMemo1", "Observacao", "Observação"}}, 30),
      paginas("EditarSetor", {{"DBMemo1", "missao", "Descrição das funções"}}, 40, true),
      paginas("EditarDepartamento", {{"DbWord1", "missao", ""}}, 40, true),
      paginas("EditarFuncao", {{"DBMemo1", "responsabilidade", "Definição das responsabilidades da funcão"}}, 70, true),
      paginas("EditarVendedorGrupoSalario", {{"DbMemo", "funcao", "Responsabilidades do grupo"}}, 20),
      paginas("EditarQuastroAlerta", {{"DbMemo", "sintaxe", "Descrição do Comando SQL"},
                                      {"DBMemo1", "Acompanhamento", "Acompanhamento"},
                                      {"DBMemo2", "MensagemPadrao", "Mensagem Padrão"}}),
      paginas("EditarSysInt", {{"DbMemo", "detalheerro", "Informação - duplo click para editar"}}),
      paginas("EditarCcustoP", {}, 35, true),
      paginas("EditarPetVacina", {{"DbMemo", "aplicacao", "Aplicação"}}),
      paginas("EditarPetMedicamento", {{"DbMemo", "Apresentacao", "Apresentação"},
                                       {"DBMemo1", "indicacao", "Indicação"},
                                       {"DBMemo2", "posologia", "Posologia"},
                                       {"DBMemo3", "observacao", "Observação"},
                                       {"DBMemo4", "dosagem", "Dosagem"}}),
      paginas("EditarPetPatologia", {{"DbMemo", "observacao", "Descrição"}}, 45),
      paginas("EditarPetExame", {{"DbMemo", "aplicacao", "Aplicação"}, {"DBMemo1", "mascara", "Mascara"}}, 55),
      paginas("EditarPetOcorrencia", {{"DbMemo", "ocorrencia", "Descrição"}}),
      paginas("EditarSpedF100", {{"DbMemo", "desc_doc_oper", "Descrição detalhada"}}),
      paginas("EditarSpedF120", {{"DbMemo", "desc_bem_imob", "Descrição detalhada"}}, 55),
      paginas("EditarSpedF130", {{"DbMemo", "desc_bem_imob", "Descrição detalhada"}}, 55),
      paginas("EditarPetRaca", {}, 50, true),
      paginas("EditarVideoAula", {{"DBMemo1", "resumo", "Resumo do vídeo"}}, 40),
      paginas("EditarPesquisaPer", {}, 50, true),
      paginas("EditarEstoquePreco", {}, 65, true),
      complemento("EditarSint60A",
                  {{"imp4", "imp5", "imp7", "imp12", "imp13", "imp17", "imp18", "imp19", "imp20", "imp25", "imp27"},
                   {"impsubs", "ImpIsento", "ImpNaoIncidente", "ImpDesconto", "ImpISS", "ImpCancelamento"},
                   {"PrimeiroCupom", "UltimoCupom", "ContadorZ"},
                   {"ContadorReinicio", "VendaBruta", "TotalizadorGeral"}}),
      complemento(
          "EditarIntervencao",
          {{"coo1", "coo2", "cro1", "cro2", "crz1", "crz2", "nf1", "nf2", "gt1", "gt2"},
           {"bruta1", "bruta2", "cancelamento1", "cancelamento2", "desconto1", "desconto2", "acrescimo1", "acrescimo2"},
           {"isento1", "isento2", "substituicao1", "substituicao2", "naotributado1", "naotributado2", "iss1", "iss2",
            "isstrib"},
           {"triba1", "triba2", "triba3", "tribb1", "tribb2", "tribb3", "tribc1", "tribc2", "tribc3", "tribd1"},
           {"tribd2", "tribd3", "tribe1", "tribe2", "tribe3", "tribf1", "tribf2", "tribf3", "tribg1", "tribg2",
            "tribg3"}}),
      complemento("EditarAfere", {{"NumInterv", "MotInterv", "CnpjInterv"},
                                  {"NomInterv", "CpfInterv"},
                                  {"ValAbert", "ValFecha", "VolVendas"}}),
      complemento("EditarBomba", {{"encerranteinicial", "encerrantefinal", "marcalitros"},
                                  {"fabricante", "modelo", "serie"},
                                  {"num_lacre", "dt_aplicacao"}}),
      complemento("EditarConta",
                  {{"nomecedente", "tipoconta", "codigocedente", "digitocodigocedente", "especie", "aceite", "cip"},
                   {"carteira", "carteiraprotesto", "diasprotesto", "jurosmora", "multa", "carteiraprotestocodigo",
                    "convenio", "cpfcnpj", "operacaodeposito"},
                   {"sacadoravalista", "empresaavalista", "convenioprotesto", "nossonumero", "nossonumeroprotesto",
                    "numerolote", "modalidadecobrancacedente", "modalidadecobrancaoutros"},
                   {"localpagamento", "codinstrucao1", "codinstrucao2", "diaslimiteretorno"}}),
      complemento("EditarMesas", {{"ultimopedido", "abertura"}}),
  };
  // Touches only the entries already in v, so an opener pushed further down must set these fields
  // itself. The loop variable is a reference; with a copy the changes would be lost.
  for (auto& p : v) {
    if (p.Nome == u"EditarSint60A" || p.Nome == u"EditarConta") p.PrimeiraAtiva = true;
    if (p.Nome == u"EditarIntervencao") p.FonteComplemento = 7;
  }
  // Three openers that combine a memo with the complementary page, which neither paginas() nor
  // complemento() does alone. The braces need elements of one type, so each has to be a tuple of
  // name, PaginaMemo and int.
  for (const auto& [nome, memo, parte] :
       {std::tuple{"EditarTipoImp",
                   PaginaMemo{"DbMemo", "observacao", "Observação que deve Imprimir no rodapé da Ordem de Produção"},
                   55},
        std::tuple{"EditarPontoOco", PaginaMemo{"DbMemo", "objetivo", "Descrição da Ocorrência"}, 45},
        std::tuple{"EditarAssunto", PaginaMemo{"DbMemo", "descricao", "Descrição do Assunto"}, 45}}) {
    PaginasAbridor p = paginas(nome, {memo}, parte);
    // Switched on without any Linhas: the page is asked for although no field is placed on it.
    // Complementar therefore cannot be derived from Linhas.
    p.Complementar = true;
    // Two of the three mark the memo as active; EditarTipoImp is the exception.
    p.MemoAtiva = QString::fromLatin1(nome) != u"EditarTipoImp";
    v.push_back(p);
  }
  // The union's record editors: complementary rows, text pages, listings and the
  // organizer button.
  const QStringList sintetica = {QStringLiteral("Listagem Sintética"), QStringLiteral("Papel Timbrado (1 folha)")};
  // Base for the union's editors. Unlike paginas() it derives two fields from the rows, so an
  // opener that wants others must change them after the call, as Processo and Juridico do.
  auto sindicato = [&](const char* nome, std::vector<PaginaMemo> memos, std::vector<QStringList> linhas,
                       QStringList listagens = {}) {
    PaginasAbridor p = paginas(nome, std::move(memos));
    p.Linhas = std::move(linhas);
    // Reads p.Linhas and not the parameter, which has been moved from one line earlier. Rows mean
    // a complementary page that is also the active first one; {} as for EditarSindicatoBase means
    // neither.
    p.Complementar = !p.Linhas.empty();
    p.PrimeiraAtiva = p.Complementar;
    p.Listagens = std::move(listagens);
    return p;
  };
  // Marks the six records that RegistroDoHistorico can return. It takes and returns a value, so it
  // wraps the result of sindicato() and leaves the rows, memos and listings unchanged.
  auto registro = [&](PaginasAbridor p, const char* direito = "") {
    p.Registro = true;
    p.Organizador = true;
    // Empty unless the caller names a right; only EditarSindicatoDocumento does so.
    p.DireitoOrganizador = QString::fromLatin1(direito);
    return p;
  };
  // A text page without a caption, for the DbWord editors.
  auto word = [](const char* editor, const char* coluna) { return PaginaMemo{editor, coluna, QString()}; };
  v.push_back(sindicato("EditarSindicatoBase", {}, {}));
  v.push_back(sindicato("EditarSindicatoBeneficio", {word("DbWord1", "motivo")},
                        {{"localobra"}, {"numerodependente", "dependente", "parentesco", "nascimento", "telefone", "associado"}}));
  v.push_back(sindicato("EditarSindicatoViagem", {word("DbWord1", "historico")}, {{"origem", "destino", "motivo"}}));
  PaginasAbridor homologacao = sindicato("EditarSindicatoHomologacao", {word("DbWord1", "observacao")},
                                         {{"local", "tipo", "prazo", "valorresalva", "atendente", "dataresalva"}});
  // Organizador alone, without Registro: this opener, like Triagem and Dsst below, is not one of
  // the six history records, so registro() would be the wrong helper.
  homologacao.Organizador = true;
  v.push_back(homologacao);
  PaginasAbridor triagem =
      sindicato("EditarSindicatoTriagem", {word("DbWord1", "texto")}, {{"local", "atendente", "tipo"}}, sintetica);
  triagem.Organizador = true;
  v.push_back(triagem);
  PaginasAbridor dsst = sindicato("EditarSindicatoDsst",
                                  {{"DbMemo", "conformidade", "Laudo"},
                                   {"DBMemo1", "solicitacao", "Solicitação"},
                                   {"DBMemo2", "posicao", "Posição da Empresa"},
                                   {"DBMemo3", "parecer", "Parecer"},
                                   word("DbWord1", "oficio"),
                                   word("DbWord2", "texto")},
                                  {}, QStringList{QStringLiteral("Listagem Analítico")} + sintetica);
  // No rows were passed, so sindicato() has left Complementar and PrimeiraAtiva false, and
  // MemoAtiva a few lines down names the active page instead.
  dsst.Organizador = true;
  dsst.ProgramasEFigura = true;
  dsst.MemoAtiva = true;
  dsst.AlturaTela = 30;
  dsst.PosicaoWord1 = 8;
  v.push_back(dsst);
  // Two rows: once SlotsDasLinhas has placed them, destinatario is in slot 0, and status and
  // conclusao are in slots 11 and 12, because each row starts at its own fixed slot.
  PaginasAbridor documento = registro(sindicato("EditarSindicatoDocumento",
                                                {word("DbWord1", "texto"),
                                                 word("DbWord2", "resposta"),
                                                 {"DBMemo1", "envolvidos", "Envolvidos"},
                                                 {"DBMemo2", "complemento", "Complemento"}},
                                                {{"destinatario"}, {"status", "conclusao"}}, sintetica),
                                      "sindicatodocumentoorvanta");
  documento.Parte = 40;
  v.push_back(documento);
  PaginasAbridor despesa = registro(sindicato("EditarSindicatoDespesa", {word("DbWord1", "motivo")},
                                              {{"localobra", "associado", "Valor"}}, sintetica));
  despesa.Parte = 40;
  v.push_back(despesa);
  PaginasAbridor processo =
      registro(sindicato("EditarSindicatoProcesso", {word("DbWord1", "pauta")}, {{"local", "advogado"}}, sintetica));
  processo.ListagemEscolhida = -1;
  // Takes back what sindicato() derived from the rows, and ComplementoAtivo takes its place. Both
  // lines must follow the call, or the helper would overwrite them.
  processo.PrimeiraAtiva = false;
  processo.ComplementoAtivo = true;
  v.push_back(processo);
  PaginasAbridor juridico = registro(sindicato("EditarSindicatoJuridico", {word("DbWord1", "observacao")},
                                               {{"advogado", "situacao", "local"}}, sintetica));
  // The same exchange as for EditarSindicatoProcesso, which additionally sets ListagemEscolhida.
  juridico.PrimeiraAtiva = false;
  juridico.ComplementoAtivo = true;
  v.push_back(juridico);
  v.push_back(registro(sindicato("EditarSindicatoLicitacao",
                                 {{"DbMemo", "enderecoobra", "Endereço completo da obra"}, word("DbWord1", "obs")},
                                 {{"edital", "tipoobra", "localobra"}, {"trabalhadores", "prazodias"}}, sintetica)));
  PaginasAbridor comunicacao =
      registro(sindicato("EditarSindicatoComunicacao", {word("DbWord1", "parecer")}, {}, sintetica));
  // With no rows there is no complementary page; the text page is marked active by WordAtiva, and
  // Parte and Direita are set by hand because sindicato() does not pass them on to paginas().
  comunicacao.SemModoNoFim = true;
  comunicacao.Direita = true;
  comunicacao.Parte = 45;
  comunicacao.WordAtiva = true;
  v.push_back(comunicacao);
  // Built without registro(): the opener has no editing rights in monta and is not a history
  // record. Its first row has 11 fields and so fills slots 0 to 10 completely; a twelfth would be
  // dropped by SlotsDasLinhas.
  PaginasAbridor trabalhador =
      sindicato("EditarSindicatoTrabalhador", {word("DbWord1", "historico")},
                {{"admissao", "demissao", "nascimento", "funcao", "salario", "contribuicaosindical", "taxa", "cargocipa",
                  "ctps", "sexo", "foneresidencial"},
                 {"endereco", "referencia", "bairro", "cidade", "uf", "estado", "cep"},
                 {"enderecocomercial", "bairrocomercial", "cidadecomercial", "complementocomercial", "cepcomercial"},
                 {"email", "fonecomercial", "fax"}});
  trabalhador.Parte = 45;
  v.push_back(trabalhador);
  v.push_back(sindicato("EditarSindicatoCipa", {word("DbWord1", "livre")},
                        {{"local", "cargo", "funcao"}, {"mandato", "fimmandato"}}));
  PaginasAbridor modulos = paginas(
      "EditarModulosHalvani",
      {{"DbMemo", "localsoftware", "Download do Software"}, {"DBMemo1", "funcao", "Função do módulo"}});
  // Rows assigned directly do not switch the page on, as sindicato() would do; Complementar has to
  // be set along with them. Here ComplementoAtivo is chosen and PrimeiraAtiva left alone.
  modulos.Linhas = {{"link"}};
  modulos.Complementar = true;
  modulos.ComplementoAtivo = true;
  modulos.AlturaTela = 20;
  modulos.Listagens = {QStringLiteral("Download versão"), QStringLiteral("Tabela de Preços")};
  v.push_back(modulos);
  // The version's download link in the first complementary slot; the version and
  // the equipment tables open on their first page, 40 % of the screen high.
  PaginasAbridor versao = paginas("EditarVersao", {{"DbMemo", "descricao", "Descricao"}});
  versao.Linhas = {{"link"}};
  versao.Complementar = true;
  versao.PrimeiraAtiva = true;
  versao.AlturaTela = 40;
  v.push_back(versao);
  PaginasAbridor eqpt = paginas("EditarEqpt", {{"DbMemo", "descricao", "Descricao"}});
  // A complementary page without rows, as for the three openers of the loop above.
  eqpt.Complementar = true;
  eqpt.PrimeiraAtiva = true;
  eqpt.AlturaTela = 40;
  v.push_back(eqpt);
  PaginasAbridor bancoStr =
      paginas("EditarPerfilBancoStr", {{"DbMemo", "descricaodetalhada", "Descrição detalhada do campo"}}, 20);
  bancoStr.Complementar = true;
  v.push_back(bancoStr);
  v.push_back(paginas("EditarCalimoPerfil", {{"DbWord1", "descricaoatividade", ""}}, 35));
  // The last two arguments are Parte 50 and Direita true. WordAtiva is not a parameter of
  // paginas(), hence the local variable.
  PaginasAbridor treinamento = paginas("EditarTreinamento", {{"DbWord1", "conteudobasico", ""}}, 50, true);
  treinamento.WordAtiva = true;
  v.push_back(treinamento);
  return v;
}

}  // namespace

// Null is a normal answer and means that the opener has no extra pages, as for EditarUnidade; the
// caller must test for it. The pointer stays valid because the list is static and const.
const PaginasAbridor* PaginasDe(const QString& Abridor) {
  static const std::vector<PaginasAbridor> v = montaPaginas();
  for (const PaginasAbridor& p : v)
    if (p.Nome == Abridor) return &p;
  return nullptr;
}

// Selects the one record that a search has found. The table name passes through NomeTabelaSeguro,
// as it cannot be sent as a quoted value.
QString StatementDoRegistro(const QString& Tabela, const QString& RecnoEncontrado) {
  const QString base = QStringLiteral("select * from ") + NomeTabelaSeguro(Tabela);
  bool numero = false;
  const qlonglong recno = RecnoEncontrado.toLongLong(&numero);
  // A result that is empty or not a number gives a query with the table's columns and no rows, so
  // the screen opens empty instead of showing the whole table or failing on the syntax.
  if (!numero) return base + QStringLiteral(" where 1=0");
  // Writes the parsed number and not the text received: "0042" gives recno=42.
  return base + QStringLiteral(" where recno=") + QString::number(recno);
}

// Turns rows of field names into one flat list indexed by slot, the numbering that
// LinhaComplementar reads back. For EditarBomba the first row goes to slots 0 to 2, fabricante,
// modelo and serie to 11 to 13, and num_lacre and dt_aplicacao to 21 and 22.
QStringList SlotsDasLinhas(const std::vector<QStringList>& Linhas) {
  // Created at full length with empty texts, so slots can be assigned by index, and an empty entry
  // marks an unused slot.
  QStringList lista(SlotsComplementares);
  // First slot of each row. The first row has eleven places and the next three ten each; the
  // numbers must agree with the division in LinhaComplementar.
  static const int inicio[] = {0, 11, 21, 31, 41};
  // Rows beyond the fifth are ignored, as inicio has no start for them.
  for (size_t l = 0; l < Linhas.size() && l < 5; ++l)
    for (int i = 0; i < Linhas[l].size(); ++i) {
      const int slot = inicio[l] + i;
      // A field that would run into the next row's slots is dropped: a twelfth one in the first
      // row would be slot 11, which belongs to row two. The last row has no successor, so only the
      // total length limits it. l == 4 is tested first because inicio[l + 1] would then lie
      // outside the array.
      if (slot < SlotsComplementares && (l == 4 || slot < inicio[l + 1])) lista[slot] = Linhas[l][i];
    }
  return lista;
}

// The picker for a kit's codigoproduto, built at each call because it depends on the user's
// options and the company. Opcao is asked once for each of four settings. For a procedure neither
// Opcao nor Empresa is used, and the list has no condition.
SeletorF3 SeletorDoKit(bool Procedimento, const std::function<bool(const QString&)>& Opcao, const QString& Empresa) {
  if (Procedimento)
    return seletor({"codigoproduto"}, "procede", {"Descricao", "planosaude"}, "Descricao", "Código do Procedimento");
  // Pairs the name of the setting with the test it adds. The tests are complete pieces of SQL with
  // their own quotes, so they are joined as they stand.
  static const char* const tipos[][2] = {{"kitexibirservico", "tipoproduto='Serviço'"},
                                         {"kitexibirproduto", "tipoproduto='produto'"},
                                         {"kitexibirmatprima", "tipoproduto='matéria prima'"},
                                         {"kitexibirlocacao", "tipoproduto='locação'"}};
  // Collects the tests of the settings that are switched on; the company is added separately and
  // holds in every case.
  QStringList ou;
  for (const auto& t : tipos)
    if (Opcao(QString::fromLatin1(t[0]))) ou << QString::fromUtf8(t[1]);
  // With services and products switched on this is " where (tipoproduto='Serviço' or
  // tipoproduto='produto')". The brackets are needed because "and" binds tighter than "or":
  // without them the company test below would limit only the last type.
  QString condicao = ou.isEmpty() ? QString() : QStringLiteral(" where (") + ou.join(QStringLiteral(" or ")) + u')';
  // With no setting switched on there is no type test, and the company's items of every type are
  // listed, so this part has to begin with "where" itself. The company is filled in right here and
  // not left as a placeholder, so CondicaoSeletor has nothing to replace.
  condicao +=
      (ou.isEmpty() ? QStringLiteral(" where empresa=") : QStringLiteral(" and empresa=")) + EntreAspas(Empresa);
  return seletor({"codigoproduto"}, "Estoque", {"Codigo", "Saldo", "Descricao"}, "Codigo", "Código de Produtos",
                 condicao);
}
