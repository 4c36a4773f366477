/*
 * Answers the customer screen's questions about its controls by lookup: which list belongs to a
 * field, which F3 search belongs to a grid column, which table belongs to a label, and how cells
 * and columns are coloured, ordered and sized. Controls, grids and labels are matched by name, so
 * renaming one on the form without changing it here makes its lookup find nothing. The tables are
 * built on first use and never change afterwards. Nothing here opens a query or touches a widget;
 * the functions return descriptions or values for the caller to apply. Only the filter ordering
 * leaves this code, ending in OrdemDoRotuloCliente of the customer rules.
 */
#include "customers/CadClienteTeclas.h"

#include <QStringList>
#include <algorithm>

#include "customers/CadClienteRegras.h"

using namespace Qt::StringLiterals;

// The list is built once, on the first call, and handed out by reference, so pointers to its
// entries stay valid until the program ends. Each field name occurs once, so the order of the rows
// does not affect a lookup.
const std::vector<ListaCampoCliente>& ListasCampoCliente() {
  // Declared before the list because the DbFormaPagamento row copies it in. In SQL a comparison
  // with NULL is not true, so a payment form whose usarvenda or ativo is NULL is left out, just
  // like one marked 'N'.
  static const QString formasVenda = u" where usarvenda<>'N' and ativo<>'N'"_s;
  static const std::vector<ListaCampoCliente> l{
      {u"DbBrisvelBairro"_s, u"bairro"_s, u"bairro"_s, u"rede"_s, {}, u"DbBrisvelReferencia"_s, 7},
      {u"DbEmailPergunta1"_s, u"emailpergunta"_s, u"pergunta"_s, u"rede"_s, {}, u"DbResposta1"_s, 7},
      {u"DbEmailPergunta2"_s, u"emailpergunta"_s, u"pergunta"_s, u"rede"_s, {}, u"DbResposta2"_s, 5},
      {u"DbEmailPergunta3"_s, u"emailpergunta"_s, u"pergunta"_s, u"rede"_s, {}, u"DbResposta3"_s, 4},
      {u"DbVendedor"_s, {}, u"nome"_s, u"tmp"_s, {}, u"DbFoneResidencial"_s, 7},
      {u"DbTipoCli"_s, u"tipocli"_s, u"tipo"_s, u"rede"_s, {}, u"DbVendedor"_s, 7},
      {u"DbMidiaIndicacao"_s, u"ciente"_s, u"descricao"_s, u"rede"_s, {}, u"DbNomePai"_s, 4},
      {u"DbLogradouro"_s, u"logradouro"_s, u"logradouro"_s, u"rede"_s, {}, u"DbBairro"_s, 7},
      {u"DbBairro"_s, u"bairro"_s, u"bairro"_s, u"rede"_s, {}, u"DbCidade"_s, 7},
      {u"DbPais"_s, u"pais"_s, u"pais"_s, u"rede"_s, {}, u"DbMatriz"_s, 5, true},
      {u"DbCidade"_s, u"cidade"_s, u"cidade"_s, u"rede"_s, {}, u"DbUf"_s, 7},
      {u"DbUf"_s, u"estado"_s, u"codigo"_s, u"rede"_s, {}, u"DbEstado"_s, 5, true},
      {u"DbEstado"_s, u"estado"_s, u"descricao"_s, u"rede"_s, {}, u"DbReferencia"_s, 5, true},
      {u"UfEstadoCob"_s, u"estado"_s, u"codigo"_s, u"rede"_s, {}, u"EdCepCo"_s, 4, true},
      {u"CbCivil"_s, u"civil"_s, u"descricao"_s, u"rede"_s, {}, u"CbIndicador"_s, 6},
      {u"CbIndicador"_s, u"Indica"_s, u"Indicacao"_s, u"rede"_s, {}, u"P1"_s, 6},
      {u"DbFormaPagamento"_s, u"formapag"_s, u"descricao"_s, u"rede"_s, formasVenda, u"CbTabelaConvenio"_s, 6, true},
  };
  return l;
}

// Scans for an exact, case-sensitive name; the first match wins and an unknown field gives
// nullptr, which the caller must test. The pointer leads into the vector passed in, so it must not
// outlive that vector or a change to its size.
const ListaCampoCliente* ListaDoCampoCliente(const std::vector<ListaCampoCliente>& Listas, const QString& Campo) {
  for (const ListaCampoCliente& l : Listas)
    if (l.Campo == Campo) return &l;
  return nullptr;
}

// Uses the permanent customer list, so here the pointer found does not expire.
const ListaCampoCliente* ListaDoCampoCliente(const QString& Campo) {
  return ListaDoCampoCliente(ListasCampoCliente(), Campo);
}

// The column is compared in lower case, so "Setor" and "SETOR" both match, while the grid name
// must match exactly. A new case therefore needs its column literal in lower case. The same column
// name can mean different things in different grids, hence the test of both. Any other pair gives
// nullopt.
std::optional<ConsultaF3Cliente> ConsultaF3DaColunaCliente(const QString& Grade, const QString& Coluna) {
  const QString c = Coluna.toLower();
  if (Grade == u"DbgCliente" && c == u"atividade")
    return ConsultaF3Cliente{u"Atividad"_s, u"rede"_s, u"Atividade"_s, u"atividade"_s, u"atividad"_s,
                             u"clienteveratividadetipocli"_s, u"Tabela de Atividade"_s, 250};
  if (Grade == u"DbgCliente" && c == u"empresa")
    return ConsultaF3Cliente{{}, u"tmp"_s, u"Descricao"_s, u"empresa"_s, {}, {}, u"Empresas do Grupo"_s, 250};
  if (Grade == u"DbgContato" && c == u"setor")
    return ConsultaF3Cliente{u"setor"_s, u"rede"_s, u"Descricao"_s, u"setor"_s, {}, {}, u"Setores"_s, 250};
  // A column of this grid that matches none of the cases falls through to the nullopt at the end.
  // The two cases stored by number name one more column at the end of their row: id_habitacao for
  // the housing, recno for the veterinarian.
  if (Grade == u"DbgPetAnimal") {
    // The veterinarian and the housing are shown by name and stored by number.
    if (c == u"habitacao")
      return ConsultaF3Cliente{u"pethabitacao"_s, u"rede"_s, u"descricao"_s, u"id_habitacao"_s, u"pethabitacao"_s,
                               u"pethabitacaover"_s, u"Tabela de Tipos de habitação"_s, 350, u"id_habitacao"_s};
    if (c == u"veterinario")
      return ConsultaF3Cliente{u"dentista"_s, u"rede"_s, u"nome"_s, u"id_veterinario"_s, u"dentista"_s,
                               u"petveterinariover"_s, u"Tabela de Veterinário"_s, 250, u"recno"_s};
    if (c == u"especie")
      return ConsultaF3Cliente{u"petespecie"_s, u"rede"_s, u"Descricao"_s, u"especie"_s, u"petespecie"_s,
                               u"petespeciever"_s, u"Espécie"_s, 250};
    if (c == u"raca")
      return ConsultaF3Cliente{u"petraca"_s, u"rede"_s, u"Descricao"_s, u"raca"_s, u"petraca"_s, u"petracaver"_s,
                               u"Raça"_s, 250};
    if (c == u"pelagem")
      return ConsultaF3Cliente{u"petpelagem"_s, u"rede"_s, u"Descricao"_s, u"pelagem"_s, u"petpelagem"_s,
                               u"petpelagemver"_s, u"Pelagem"_s, 250};
  }
  return std::nullopt;
}

namespace {

// Supplies the defaults for the trailing values, so that a row of the table states only what
// differs. The arguments are positional: a row that sets Minimiza must also spell out Recarrega
// and the three list values before it.
RotuloTabelaCliente rotuloTabelaCli(const QString& Rotulo, const QString& Tabela, const QString& Direito,
                                    const QString& Foco, bool Recarrega = false, const QString& Lista = {},
                                    const QString& ListaTabela = {}, const QString& ListaColuna = {},
                                    bool Minimiza = false) {
  return RotuloTabelaCliente{Rotulo, Tabela, Direito, Foco, Recarrega, Lista, ListaTabela, ListaColuna, Minimiza};
}

}  // namespace

// The combo refilled need not be the control that gets the focus: LbTipoCliente focuses DbTipoCli
// but refills TipoClienteGourmet. Two labels may share a table and a focus, as LbBairro and
// LbBairroBrisvel do.
const std::vector<RotuloTabelaCliente>& RotulosTabelaCliente() {
  static const std::vector<RotuloTabelaCliente> l{
      // caption, table, right, focus, refresh, combo refilled (table, column), minimise
      rotuloTabelaCli(u"LbCivil"_s, u"civil"_s, u"civilver"_s, u"CbCivil"_s, true),
      rotuloTabelaCli(u"LbTipoCliente"_s, u"tipocli"_s, u"tipocliver"_s, u"DbTipoCli"_s, true, u"TipoClienteGourmet"_s, u"tipocli"_s,
       u"tipo"_s),
      rotuloTabelaCli(u"LbOrigemIndicacao"_s, u"origemindicacao"_s, u"origemindicacaover"_s, u"DbMidiaIndicacao"_s, true),
      rotuloTabelaCli(u"LbLogradouro"_s, u"logradouro"_s, u"logradourover"_s, u"DbLogradouro"_s),
      rotuloTabelaCli(u"LbIndicacao"_s, u"indicacao"_s, u"indicacaover"_s, u"CbIndicador"_s),
      rotuloTabelaCli(u"LbCep"_s, u"cep"_s, u"cepver"_s, u"DbCep"_s),
      rotuloTabelaCli(u"LbBairro"_s, u"bairro"_s, u"bairrover"_s, u"DbBairro"_s),
      rotuloTabelaCli(u"LbBairroBrisvel"_s, u"bairro"_s, u"bairrover"_s, u"DbBairro"_s),
      rotuloTabelaCli(u"LbEstado"_s, u"estado"_s, u"estadover"_s, u"DbEstado"_s),
      rotuloTabelaCli(u"LbCidade"_s, u"cidade"_s, u"cidadever"_s, u"DbCidade"_s),
      rotuloTabelaCli(u"LbPais"_s, u"pais"_s, u"paisver"_s, u"DbPais"_s),
      rotuloTabelaCli(u"LbPergunta1"_s, u"emailpergunta"_s, u"sitetramulemailperguntaver"_s, u"DbEmailPergunta1"_s),
      rotuloTabelaCli(u"LbPergunta2"_s, u"emailpergunta"_s, u"sitetramulemailperguntaver"_s, u"DbEmailPergunta2"_s),
      rotuloTabelaCli(u"LbPergunta3"_s, u"emailpergunta"_s, u"sitetramulemailperguntaver"_s, u"DbEmailPergunta3"_s),
      rotuloTabelaCli(u"LbPLanoSaude"_s, u"planosaude"_s, u"conveniover"_s, u"CbPlanoSaude"_s, true, u"CbPlanoSaude"_s,
       u"Convenio"_s, u"PlanoSaude"_s),
      rotuloTabelaCli(u"LbDoutor"_s, u"dentista"_s, QString(), u"CbDentista"_s, true, u"CbDentista"_s, u"dentista"_s,
       u"nome"_s),
      rotuloTabelaCli(u"LbProfissao"_s, u"funcao"_s, u"orvantaorganizerfuncaover"_s, u"DbTipo"_s, true, u"DbTipo"_s, u"Funcao"_s,
       u"Descricao"_s),
      rotuloTabelaCli(u"L20"_s, u"estoquepreco"_s, u"estoquemultiplover"_s, u"CbTabelaPreco"_s, false, {}, {}, {}, true),
      rotuloTabelaCli(u"L21"_s, u"descconvenio"_s, u"conveniodescontover"_s, u"CbTabelaConvenio"_s, false, {}, {}, {}, true),
  };
  return l;
}

// Matches the label's name exactly, including case, and returns nullptr for a label without a
// table. The entry belongs to the static list and must not be freed.
const RotuloTabelaCliente* TabelaDoRotuloCliente(const QString& Rotulo) {
  for (const RotuloTabelaCliente& r : RotulosTabelaCliente())
    if (r.Rotulo == Rotulo) return &r;
  return nullptr;
}

// Works in two steps: the label's object name gives a fixed caption, and the caption gives the
// ordering columns. "LbFt13", for example, asks OrdemDoRotuloCliente for "Zona". The captions here
// must therefore stay equal to those that function knows, whatever the screen displays.
QString OrdemDoRotuloFiltroCliente(const QString& Rotulo) {
  // The labels keep their object names when settings retitle them (the extra fields).
  static const QList<QPair<QString, QString>> rotulos{
      {u"LbFt1"_s, u"Id"_s},          {u"LbFt2"_s, u"Nome Fantasia"_s},
      {u"LbFt3"_s, u"Razão Social"_s}, {u"LbFt4"_s, u"Tipo do Cliente"_s},
      {u"LbFt5"_s, u"Ativo S/N"_s},    {u"LbFt6"_s, u"Contato"_s},
      {u"LbFt7"_s, u"CPF"_s},          {u"LbFt8"_s, u"Facebook"_s},
      {u"LbFt9"_s, u"WhatsApp"_s},     {u"LbFt10"_s, u"Twitter"_s},
      {u"LbFt11"_s, u"Extra 1"_s},     {u"LbFt12"_s, u"Extra 2"_s},
      {u"LbFt13"_s, u"Zona"_s},        {u"LbFt15"_s, u"Código"_s},
      {u"LbFt16"_s, u"Fone comer/residencial"_s},
      {u"LbFt17"_s, u"C.N.P.J."_s},    {u"LbFt18"_s, u"Bairro"_s},
      {u"LbFt19"_s, u"Email"_s},       {u"LbFt20"_s, u"Vendedor"_s},
      {u"LbFt21"_s, u"Indicação"_s},   {u"LbFt24"_s, u"Mídia indicação"_s},
      {u"LbFt25"_s, u"Atividade"_s},   {u"LbFt26"_s, u"Cidade"_s},
      {u"LbFt27"_s, u"Sigla do Estado"_s},
      {u"LbFt28"_s, u"dia/mês Início aniversário"_s},
      {u"LbFt29"_s, u"dia/mês fim aniversário"_s},
      {u"LbPlanoSaudeFiltro"_s, u"Plano Saúde"_s},
  };
  // An empty result can mean either a label not in the table or a caption that orders nothing; the
  // caller cannot tell them apart.
  for (const auto& [nome, legenda] : rotulos)
    if (nome == Rotulo) return OrdemDoRotuloCliente(legenda);
  return QString();
}

// Toggles the label's colour: green turns to kCorRotuloCinza and every other colour to green. Two
// toggles thus end on that grey, even if the label began with a third colour.
TColor CorRotuloOrdemCliente(TColor Atual) { return Atual == clGreen ? kCorRotuloCinza : clGreen; }

// Later tests override earlier ones, so their order is the priority: focused selection, inactive,
// read-only, even row, default. A read-only cell of an inactive customer in row 4 comes out white
// on red, and black on yellow once it is selected with focus.
CoresCelulaCliente CoresDaCelulaCliente(const CelulaCliente& C, CoresCelulaCliente Padrao) {
  CoresCelulaCliente r = Padrao;
  // Changes only the background; the text colour of Padrao is kept, whereas the cases below
  // replace both.
  if (C.Recno % 2 == 0) r.Fundo = kCorLinhaParCliente;
  if (C.SoLeitura) r = {clSilver, clBlack};
  if (C.Inativo) r = {clRed, clWhite};
  if (C.SelecionadaComFoco) r = {clYellow, clBlack};
  return r;
}

const std::vector<ColunaContatoCliente>& ColunasContatoCliente() {
  static const std::vector<ColunaContatoCliente> l{
      {u"setor"_s, u"Setor [F3]"_s, {}, false},         {u"msg"_s, u"Calimo Conexão"_s, {}, false},
      {u"contato"_s, u"Nome do Contato"_s, {}, false},  {u"cargo"_s, u"Cargo"_s, {}, false},
      {u"aniversario"_s, u"Aniversário"_s, u"99/99"_s, true},
      {u"telefone"_s, u"Telefones"_s, {}, false},      {u"email"_s, u"Email"_s, {}, false},
      {u"endereco"_s, u"Endereço"_s, {}, false},        {u"bairro"_s, u"Bairro"_s, {}, false},
      {u"cep"_s, u"Cep"_s, u"99999-999"_s, false},
  };
  return l;
}

// Moves the preferred columns to the front in their fixed order and leaves the others behind them
// in the order received. {"Obs", "CPF", "Nome"} becomes {"Nome", "CPF", "Obs"}. Names are compared
// without regard to case but returned as the caller spelt them, and a preferred column missing
// from Campos is skipped.
QStringList OrdemColunasCliente(const QStringList& Campos) {
  static const QStringList primeiras{u"fantasia"_s, u"nome"_s,    u"cidade"_s,  u"uf"_s,       u"foneresidencial"_s,
                                     u"fonecomercial"_s, u"celular"_s, u"cpf"_s, u"cgc"_s,      u"vendedor"_s,
                                     u"tipocli"_s,   u"ativo"_s,   u"empresa"_s, u"id_cliente"_s};
  // The columns are taken out of a copy, so Campos stays as it was.
  QStringList r, resto = Campos;
  for (const QString& p : primeiras)
    for (qsizetype i = 0; i < resto.size(); ++i)
      if (resto[i].compare(p, Qt::CaseInsensitive) == 0) {
        // Taking the entry out shifts the following ones down, so the scan must stop here. A
        // repeated name is moved once; its second copy stays among the rest.
        r << resto.takeAt(i);
        break;
      }
  return r + resto;
}

// Names and addresses get fixed widths; any other column takes the larger of its field size and
// the length of its name, kept between 6 and 20. "uf" with size 2 gives 6, "foneresidencial" with
// size 10 gives 15, and a size of 60 gives 20.
int LarguraColunaCliente(const QString& Campo, int Tamanho) {
  const QString c = Campo.toLower();
  if (c == u"fantasia" || c == u"nome") return 32;
  if (c == u"endereco" || c == u"email") return 28;
  // The cast is needed because std::max takes two values of one type and size() returns a
  // qsizetype.
  return std::clamp(std::max(Tamanho, static_cast<int>(Campo.size())), 6, 20);
}
