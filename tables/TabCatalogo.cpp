/*
 * Describes, one entry a table key, how the fields of a dataset are captioned, ordered, hidden,
 * formatted and checked, and puts that on a TDataSet. EntradaDoCatalogo finds the compact static
 * entry and turns it into an EntradaCatalogo, taking currency symbol, price names and module from
 * a ContextoCatalogo. CriaCamposCatalogo has to run before AplicaCamposCatalogo, because a field
 * not yet there is logged as missing and skipped. OrdemDasColunas replays the moves one by one, so
 * the sequence of a list counts as much as its positions. ColunasFinais works out the same result
 * on plain names, without a dataset.
 */
#include "tables/TabCatalogo.h"

#include <algorithm>
#include <cstdio>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvBancoDataSet.h"
#include "tables/TabDb.h"

namespace {

// Where a caption comes from: its own text, or a configured name.
enum class O { Texto, Moeda, MoedaDepois, PrecoVenda, PrecoPromocao, PrecoRevenda };
using A = AlinhamentoColuna;
using R = RegraTexto;

// One column's settings in compact form. The entries fill it with designated initializers, which
// C++ accepts only in declaration order: moving a member here breaks every entry that names it
// together with one it passed. The defaults mean "leave the dataset's own value", except vis,
// which is applied whatever it holds. The texts are bare pointers, so what they point to has to
// outlive the entry; literals do.
struct Col {
  // Compared without regard to case when it is looked up in a dataset, so "CodigoBarra" here and
  // "codigobarra" in the same entry's field list meet in one field. A name the dataset lacks does
  // no harm to the other columns: it is logged and passed over.
  const char* c;
  // Tells the detail dataset's columns from the main one's. The same name may stand once for each:
  // in estoquepreco, codigo is hidden in the main dataset and is the first column of the detail.
  // Each function that applies an entry takes one side at a time and skips the other.
  bool det = false;
  // Null leaves the label the field already has, as for Custo in kitprima. With a price name as
  // orig this text is not read at all, and with a currency orig the symbol is joined to it with
  // nothing in between, so the blank that separates them belongs in this text.
  const char* leg = nullptr;
  // Chooses between this fixed text and a caption built from the context when the entry is
  // converted. The static lists can therefore be built once, before the currency symbol or the
  // price names are settled, and still give the caption that is in force at each conversion.
  O orig = O::Texto;
  // Zero leaves the field's width alone; a value above zero replaces it. A width on a hidden
  // column is set as well, since visibility plays no part in that step.
  int larg = 0;
  // The index the column is moved to at its turn, counted from 0 over all the dataset's columns,
  // hidden ones included. It is not a promise of the final place: a later column moved to the same
  // or a lower index pushes this one back. Minus one means the column is not moved.
  int pos = -1;
  // Unlike the other settings this one has no "leave as it is" value: a column that is listed
  // without it is made visible, even if the dataset had it hidden. A column that is not listed at
  // all keeps the visibility it has.
  bool vis = true;
  // Three states are needed because 0 is an order too: mesanumero in mesas uses it to make a field
  // editable that might come read-only, while -1 does not touch the field. The conversion turns -1
  // into an empty optional.
  int ro = -1;  // -1 as the dataset gives it, 1 read-only, 0 editable
  // Padrao sets nothing and so keeps the field's own alignment. When the entry is applied to a
  // dataset, only Centro and Direita lead to a call.
  A al = A::Padrao;
  // How a value is shown, while mask below governs how it is typed. They are independent: dt_alt
  // in ccustos has both, dataferiado in feriado a mask alone, and dt_oper in spedf100 both with
  // the same shape of date.
  const char* fmt = nullptr;
  const char* mask = nullptr;
  // Names the rule that handles typed text. It becomes the field's OnSetText handler, so the rule
  // decides what is stored, if anything. Nenhuma leaves any handler already on the field in place.
  R regra = R::Nenhuma;
  // A name only, carried over as Validacao. Writing one here does not by itself attach anything:
  // AplicaCamposCatalogo does not read it, but asks the module to link its validators through
  // LigaValidadores.
  const char* val = nullptr;
  // Carried over as Mudanca and, like val, not read when the entry is applied. The two columns of
  // conta that use it are ativavendas and ativa.
  const char* mud = nullptr;
  // When set, it replaces vis instead of adding to it: the vis = false beside it on Altura and
  // Largura in kitprima is not consulted. Both columns keep their positions either way, so the
  // columns after them do not shift when the option changes.
  bool prod = false;  // shown only in the production module with the length option
};

// A field that the entry can create on a dataset that lacks it. These are filled by position,
// without member names, so the order of the members is part of every list. The three flags are
// plain bools that convert into each other silently: calc and ro swapped would still compile and
// would turn a read-only data field into a calculated one.
struct Campo {
  // Looked up with FindField before anything is created, so a field that is already on the dataset
  // wins and keeps its type, size and kind, whatever is written here.
  const char* n;
  bool det;
  TFieldType t;
  // Length for the ftString fields; the numbers, dates and memos in these lists carry 0.
  int sz;
  // True creates the field as fkCalculated, false as fkData. The calculated ones hold what the
  // table does not store itself, such as totalcusto in kitprima or descricaoproduto in
  // codorigfornec, and their values have to be computed elsewhere: nothing here fills them.
  bool calc;
  // Applied just after the field is created, and only to a field created from this list. A
  // column's own ro comes later and has the last word where it is not -1.
  bool ro;
};

// Everything known about one table key. The sequence of cols is the sequence in which the moves
// are made, so reordering lines can change the result even when no position changes. An entry that
// has a painter but no fields still needs an empty pair of braces in third place, as sysint has,
// because these members are filled by position.
struct Entrada {
  // The key is compared exactly, case included, so it has to be written as the callers write it.
  // The entry keeps the pointer and not a copy, which is why the names made in a loop further down
  // need storage that lasts.
  const char* tabela;
  std::vector<Col> cols;
  // Empty for tables whose dataset already brings its fields; CriaCamposCatalogo then adds nothing
  // and returns false.
  std::vector<Campo> campos = {};
  // The name of a drawing routine, handed on as text in Pintor. Null gives an empty text there,
  // which is how an entry without a painter reads.
  const char* pintor = nullptr;
};

// The entries, one a table key. Visible columns are listed in the order they end
// in; a few are applied in another order or to another place than the list
// suggests, and the positions below are what make the order come out:
// - cep: tipologradouro and logradouro both go to 4, logradouro last, so it ends first;
// - conta: empresa goes to 1 first and every later position pushes it back;
// - tributo: icms goes to 5 before the hidden codigofiscal and tipotributo are
//   placed at 5 and 6, so it ends last;
// - operador: id_operador goes to 1, behind the hidden recno;
// - kitprima: the detail's Altura and Largura stand between qtde and precocusto.
const std::vector<Entrada>& entradas() {
  // Built at the first call and kept until the program ends; C++ makes this first construction
  // happen once even if two threads arrive together. entradaDe hands out pointers to the elements,
  // so the vector must stay const: growing it later could move the entries and leave those
  // pointers dangling.
  static const std::vector<Entrada> e = {
      {
          "assunto",
          {
              {.c = "assunto", .leg = "Descrição do assunto", .larg = 60, .pos = 0, .regra = R::PriMaiuscula},
              {.c = "pontuacao", .leg = "Pontuação", .larg = 5, .pos = 1},
              {.c = "prazo", .leg = "Prazo (min)", .larg = 5, .pos = 2},
              {.c = "exibirsite", .leg = "Ativo (S/N)", .larg = 5, .pos = 3, .al = A::Centro},
              {.c = "descricao", .vis = false},
              {.c = "recno", .vis = false},
          },
      },
      {
          "atividad",
          {
              {.c = "atividade", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "autorizadownload",
          {
              {.c = "cpf_cnpj", .leg = "CPF / CNPJ", .larg = 20, .pos = 0},
              {.c = "recno", .vis = false},
              {.c = "id_tabela", .vis = false},
              {.c = "tipo", .vis = false},
          },
      },
      {
          "bairro",
          {
              {.c = "bairro", .leg = "Nome do bairro", .regra = R::PriMaiuscula},
              {.c = "taxaentrega", .leg = "Tx entrega delivery", .orig = O::Moeda, .fmt = "#,##0.000"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "banco",
          {
              {.c = "codigo", .leg = "Código", .regra = R::BrancoNao},
              {.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
              {.c = "instrucao", .vis = false},
              {.c = "EmitirLocal", .vis = false},
              {.c = "ChequeValorTop", .vis = false},
              {.c = "ChequeValorLeft", .vis = false},
              {.c = "ChequeExtensoTop", .vis = false},
              {.c = "ChequeExtensoLeft", .vis = false},
              {.c = "ChequeNominalTop", .vis = false},
              {.c = "ChequeNominalLeft", .vis = false},
              {.c = "ChequeCidadeTop", .vis = false},
              {.c = "ChequeCidadeLeft", .vis = false},
              {.c = "ChequeDiaTop", .vis = false},
              {.c = "ChequeDiaLeft", .vis = false},
              {.c = "ChequeMesTop", .vis = false},
              {.c = "ChequeMesLeft", .vis = false},
              {.c = "ChequeAnoTop", .vis = false},
              {.c = "ChequeAnoLeft", .vis = false},
              {.c = "ChequeExtenso2Top", .vis = false},
              {.c = "ChequeExtenso2Left", .vis = false},
              {.c = "ChequeExtensoWidth", .vis = false},
          },
      },
      {
          "bomba",
          {
              {.c = "empresa", .leg = "Empresa [ F3 ]", .larg = 10, .pos = 0},
              {.c = "Nome", .leg = "Bico", .larg = 10, .pos = 1, .regra = R::BombanomeSetText},
              {.c = "tanque", .leg = "Tanque [ F3 ]", .larg = 10, .pos = 2, .regra = R::Maiusculas},
              {.c = "data", .leg = "Data", .larg = 18, .pos = 3, .ro = 1, .fmt = "dd/mm/yy hh:mm:ss"},
              {.c = "preco", .leg = "Preço", .larg = 10, .pos = 4, .fmt = "#,###0.000"},
              {.c = "status", .leg = "Status", .larg = 1, .pos = 5, .regra = R::Maiusculas},
              {.c = "bombamecanica", .leg = "Bomba eletrônica", .larg = 20, .pos = 6},
              {.c = "tipo_medicao", .leg = "Tipo medição (0/1)", .larg = 20, .pos = 7},
              {.c = "recno", .vis = false},
              {.c = "imagem", .vis = false},
              {.c = "md5", .vis = false},
              {.c = "sittrib", .vis = false},
              {.c = "serie", .leg = "Série", .larg = 120, .vis = false},
              {.c = "encerranteinicial", .leg = "Encerrante Inicial", .larg = 120, .vis = false},
              {.c = "encerrantefinal", .leg = "Encerrante Final", .larg = 120, .vis = false},
              {.c = "marcalitros", .leg = "Litros", .larg = 120, .vis = false},
              {.c = "fabricante", .leg = "Fabricante", .larg = 120, .vis = false},
              {.c = "modelo", .leg = "Modelo", .larg = 100, .vis = false},
              {.c = "num_lacre", .leg = "Número lacre", .larg = 120, .vis = false},
              {.c = "dt_aplicacao",
               .leg = "Data aplicação",
               .larg = 120,
               .vis = false,
               .fmt = "dd/mm/yy",
               .regra = R::DataValida},
          },
      },
      {
          "ccustos",
          {
              {.c = "id_PlanoConta", .larg = 5, .pos = 0, .ro = 1},
              {.c = "empresa", .leg = "Empresa [ F3 ]", .pos = 1},
              {.c = "descricao", .leg = "Descrição", .pos = 2, .regra = R::PriMaiuscula},
              {.c = "tipox", .leg = "(D)espesa (R)eceita (A)mbos", .pos = 3, .al = A::Centro, .mask = ">A<"},
              {.c = "codigo", .leg = "Código contabil", .pos = 4},
              {.c = "ativo", .leg = "Ativo (S/N)", .pos = 5, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "dt_alt",
               .leg = "Data Inc/Alt",
               .pos = 6,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy",
               .mask = "99/99/9999"},
              {.c = "cod_nat_cc", .pos = 7},
              {.c = "ind_cta", .pos = 8},
              {.c = "nivel", .pos = 9},
              {.c = "cod_cta", .larg = 15, .pos = 10},
              {.c = "recno", .vis = false},
          },
      },
      {
          "cep",
          {
              {.c = "cep", .leg = "Nome", .larg = 10, .pos = 0, .mask = "99999-999"},
              {.c = "uf", .leg = "UF", .larg = 5, .pos = 1, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "cidade", .leg = "Cidade", .larg = 25, .pos = 2, .regra = R::FirstUpper},
              {.c = "bairro", .leg = "Bairro", .larg = 25, .pos = 3, .regra = R::FirstUpper},
              {.c = "tipologradouro", .leg = "Tipo Logradouro", .larg = 10, .pos = 4},
              {.c = "logradouro", .leg = "Logradouro", .larg = 40, .pos = 4, .regra = R::Maiusculas},
              {.c = "recno", .vis = false},
          },
      },
      {
          "cidade",
          {
              {.c = "cidadecodigo", .leg = "Código Nacional"},
              {.c = "cidade", .leg = "Nome da cidade", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "ciente",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "civil",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
          },
      },
      {
          "codorigfornec",
          {
              {.c = "fornecedor", .leg = "Cnpj fornecedor xml", .larg = 15, .pos = 0, .ro = 1},
              {.c = "CodigoBarra", .leg = "Código fornecedor xml", .larg = 15, .pos = 1, .ro = 1},
              {.c = "descricaofornec", .leg = "Descrição xml", .larg = 30, .pos = 2, .ro = 1},
              {.c = "Empresa", .larg = 10, .pos = 3, .ro = 1},
              {.c = "Codigo", .leg = "Código Interno [ F3 ]", .larg = 15, .pos = 4, .regra = R::UseF3},
              {.c = "cfop", .leg = "Natureza [ F3 ]", .larg = 10, .pos = 5, .regra = R::UseF3},
              {.c = "cst", .leg = "Situação tributária", .larg = 10, .pos = 6},
              {.c = "ncm", .leg = "NCM", .larg = 15, .pos = 7},
              {.c = "descricaoproduto", .leg = "Descrição", .larg = 15, .pos = 8, .ro = 1},
              {.c = "recno", .vis = false},
          },
          {
              {"recno", false, ftInteger, 0, false, false},
              {"empresa", false, ftString, 15, false, false},
              {"qtderelacionada", false, ftFloat, 0, false, true},
              {"unidade", false, ftString, 15, false, true},
              {"codigo", false, ftString, 11, false, false},
              {"codigobarra", false, ftString, 60, false, false},
              {"descricaofornec", false, ftString, 80, false, false},
              {"cst", false, ftString, 5, false, false},
              {"cfop", false, ftString, 5, false, false},
              {"fornecedor", false, ftString, 18, false, false},
              {"ncm", false, ftString, 15, false, false},
              {"descricaoproduto", false, ftString, 80, true, false},
          },
      },
      {
          "condutores",
          {
              {.c = "id_tabela", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "nome", .leg = "Condutor  [F3]", .larg = 30, .pos = 2},
              {.c = "cpf", .leg = "CPF", .larg = 15, .pos = 3},
              {.c = "recno", .vis = false},
          },
      },
      {
          "conta",
          {
              {.c = "empresa", .leg = "Empresa [ F3 ]", .larg = 10, .pos = 1, .regra = R::UseF3},
              {.c = "id_ContaCorrente", .leg = "Id", .larg = 5, .pos = 0, .ro = 1},
              {.c = "clienteconta", .leg = "Nome da Conta", .larg = 15, .pos = 1, .regra = R::BrancoNao},
              {.c = "nomebanco", .leg = "Nome do Banco [ F3 ]", .larg = 20, .pos = 2, .regra = R::UseF3},
              {.c = "tipocobranca", .leg = "Cobrança", .larg = 18, .pos = 3, .regra = R::ExigePickup},
              {.c = "numeroconta", .leg = "Número da Conta", .larg = 15, .pos = 4},
              {.c = "agencia", .leg = "Agência", .larg = 10, .pos = 5},
              {.c = "lastro", .leg = "Lastro", .larg = 10, .pos = 6, .fmt = "#,##0.00"},
              {.c = "limite", .leg = "Limite", .larg = 10, .pos = 7, .fmt = "#,##0.00"},
              {.c = "juroschequeespecial", .leg = "% Ch especial", .larg = 10, .pos = 8, .fmt = "#,##0.00"},
              {.c = "qtdediasjuros", .leg = "Dias sem juros", .larg = 10, .pos = 9},
              {.c = "tipo", .leg = "Tipo (C/I)", .larg = 9, .pos = 10, .al = A::Centro, .regra = R::BrancoNao},
              {.c = "layoutboleto", .leg = "Layout Boleto", .larg = 10, .pos = 11, .regra = R::ExigePickup},
              {.c = "layoutcnab", .leg = "CNAB", .larg = 5, .pos = 12, .regra = R::ExigePickup},
              {.c = "ativavendas",
               .leg = "Ativa vendas (S/N)",
               .larg = 5,
               .pos = 13,
               .al = A::Centro,
               .mud = "contaativavendasChange"},
              {.c = "ativa",
               .leg = "Ativa (S/N)",
               .larg = 5,
               .pos = 14,
               .al = A::Centro,
               .regra = R::Maiusculas,
               .mud = "contaativaChange"},
              {.c = "tipoinscricao",
               .leg = "Tipo (F/J)",
               .larg = 5,
               .pos = 15,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "DirecionamentoCobranca", .vis = false},
              {.c = "PodeRealizar", .vis = false},
              {.c = "recno", .vis = false},
              {.c = "nomecedente", .leg = "Nome Cedente", .larg = 100, .vis = false},
              {.c = "tipoconta", .leg = "Tipo Conta", .larg = 80, .vis = false},
              {.c = "codigocedente", .leg = "Cód Cedente+Cód Cart+Cód Prod+Var Carteira", .larg = 280, .vis = false},
              {.c = "digitocodigocedente", .leg = "Dígito Código Cedente", .larg = 140, .vis = false},
              {.c = "especie", .leg = "Especie", .larg = 80, .vis = false},
              {.c = "aceite", .leg = "Aceite", .larg = 80, .vis = false, .regra = R::Maiusculas},
              {.c = "cip", .leg = "Cip", .larg = 60, .vis = false, .regra = R::Maiusculas},
              {.c = "carteira", .leg = "Carteira", .larg = 80, .vis = false},
              {.c = "carteiraprotesto", .leg = "Carteira Protesto", .larg = 110, .vis = false},
              {.c = "diasprotesto", .leg = "Dias Protesto", .larg = 90, .vis = false},
              {.c = "jurosmora", .leg = "% Juros Mora", .larg = 90, .vis = false, .fmt = "#,##0.00"},
              {.c = "multa", .leg = "% Multa", .larg = 80, .vis = false, .fmt = "#,##0.00"},
              {.c = "carteiraprotestocodigo", .leg = "Cód Carteira Protesto", .larg = 135, .vis = false},
              {.c = "convenio", .leg = "Convênio", .larg = 80, .vis = false},
              {.c = "sacadoravalista", .leg = "Sacador Avalista", .larg = 100, .vis = false},
              {.c = "empresaavalista", .leg = "Conta Empresa Avalista", .larg = 150, .vis = false},
              {.c = "convenioprotesto", .leg = "Convênio Protesto", .larg = 110, .vis = false},
              {.c = "nossonumero", .leg = "Nosso Número", .larg = 100, .vis = false},
              {.c = "nossonumeroprotesto", .leg = "Nosso Número Protesto", .larg = 150, .vis = false},
              {.c = "cpfcnpj", .leg = "CPF / CNPJ", .larg = 80, .vis = false},
              {.c = "numerolote", .leg = "Número do Lote", .larg = 110, .vis = false},
              {.c = "localpagamento", .leg = "Local Pagamento", .larg = 120, .vis = false},
              {.c = "modalidadecobrancaoutros", .leg = "Cód carteira/caract Título", .larg = 180, .vis = false},
              {.c = "modalidadecobrancacedente", .leg = "Variação / Modalidade", .larg = 140, .vis = false},
              {.c = "operacaodeposito", .leg = "Operação depósito", .larg = 110, .vis = false},
              {.c = "codinstrucao1", .leg = "Cod. Instrução 1", .larg = 110, .vis = false},
              {.c = "codinstrucao2", .leg = "Cod. Instrução 2", .larg = 110, .vis = false},
              {.c = "diaslimiteretorno", .leg = "Dias baixa/devolução", .larg = 120, .vis = false},
          },
      },
      {
          "correio",
          {
              {.c = "datahoracriacao",
               .leg = "Data Criação",
               .larg = 20,
               .pos = 0,
               .ro = 1,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy hh:mm"},
              {.c = "usuario", .leg = "Usuário", .larg = 15, .pos = 1, .ro = 1},
              {.c = "fantasia", .leg = "Destino [ F3 ]", .larg = 30, .pos = 2},
              {.c = "objeto", .leg = "Objeto", .larg = 20, .pos = 3},
              {.c = "meio", .leg = "Meio", .larg = 10, .pos = 4},
              {.c = "documento", .leg = "Documento", .larg = 20, .pos = 5},
              {.c = "datahoraenvio",
               .leg = "Data Hora Envio",
               .larg = 18,
               .pos = 6,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy hh:mm",
               .regra = R::DataHoraValida},
              {.c = "datahoraconfirmacao",
               .leg = "Confirmação Recebimento",
               .larg = 18,
               .pos = 7,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy hh:mm",
               .regra = R::DataHoraValida},
              {.c = "quemconfirmou", .leg = "Querm Confirmou Recebimento", .larg = 20, .pos = 8, .ro = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "destino",
          {
              {.c = "destino", .leg = "Destino", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
          },
      },
      {
          "dolar",
          {
              {.c = "data", .leg = "Data", .al = A::Centro, .fmt = "dd/mm/yyyy", .regra = R::DataValida},
              {.c = "valor", .leg = " Paralelo", .orig = O::Moeda, .fmt = "#,##0.000"},
              {.c = "valoroficial", .leg = " Oficial", .orig = O::Moeda, .fmt = "#,##0.000"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "envelope",
          {
              {.c = "numero", .leg = "Nome", .larg = 10, .pos = 0},
              {.c = "usado", .leg = "Utilizado (S/N)", .larg = 1, .pos = 1, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "numeroorcamento", .leg = "Número do Orçamento", .larg = 15, .pos = 2, .al = A::Centro},
              {.c = "numerovenda", .leg = "Número da Venda", .larg = 15, .pos = 3, .al = A::Centro},
              {.c = "recno", .vis = false},
          },
      },
      {
          "estado",
          {
              {.c = "codigo", .leg = "Código", .larg = 8, .pos = 0, .regra = R::Maiusculas},
              {.c = "descricao", .leg = "Descrição", .larg = 25, .pos = 1, .regra = R::Maiusculas},
              {.c = "icmsvenda", .leg = "Icms Venda", .larg = 10, .pos = 2, .fmt = "#,##0.00"},
              {.c = "icmscompra", .leg = "Icms Compra", .larg = 10, .pos = 3, .fmt = "#,##0.00"},
              {.c = "icmssubstituicao", .leg = "Icms Substituição", .larg = 10, .pos = 4, .fmt = "#,##0.00"},
              {.c = "margemlucropresumida", .leg = "Margem Luc Presum", .larg = 10, .pos = 5, .fmt = "#,##0.00"},
              {.c = "mva", .leg = "Mva", .larg = 5, .pos = 6, .fmt = "#,##0.00"},
              {.c = "picmsinterpart", .leg = "% de partilha", .larg = 10, .pos = 7, .fmt = "#,##0.00"},
              {.c = "picmsinter", .leg = "% DIFAL", .larg = 10, .pos = 8, .fmt = "#,##0.00"},
              {.c = "pfcpufdest", .leg = "Fundo combate a pobreza", .larg = 10, .pos = 9, .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "estoquepreco",
          {
              {.c = "empresa", .leg = "Empresa [F3]", .larg = 10, .pos = 0, .regra = R::PriMaiuscula},
              {.c = "tabelacodigo", .leg = "Código tabela", .larg = 1, .pos = 1, .ro = 1},
              {.c = "descricao", .leg = "Descrição", .larg = 15, .pos = 2},
              {.c = "ajustepercentual", .leg = "% ajuste", .larg = 1, .pos = 3, .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
              {.c = "margemlucro", .vis = false},
              {.c = "preco", .vis = false},
              {.c = "codigo", .vis = false},
              {.c = "codigo", .det = true, .leg = "Código [F3]", .larg = 10, .pos = 0},
              {.c = "preco", .det = true, .leg = "Preço", .larg = 10, .pos = 1, .fmt = "#,##0.00"},
              {.c = "menorpreco", .det = true, .leg = "Menor preço", .larg = 10, .pos = 2, .fmt = "#,##0.00"},
              {.c = "margemlucro", .det = true, .leg = "Margem Lucro %", .larg = 10, .pos = 3, .fmt = "#,##0.00"},
              {.c = "precocusto", .det = true, .leg = "Preço custo", .larg = 10, .pos = 4, .ro = 1, .fmt = "#,##0.00"},
              {.c = "descricaoestoque", .det = true, .leg = "Descrição", .larg = 50, .pos = 5, .ro = 1},
              {.c = "recno", .det = true, .vis = false},
              {.c = "empresa", .det = true, .vis = false},
              {.c = "tabelacodigo", .det = true, .vis = false},
          },
          {
              {"recno", true, ftInteger, 0, false, false},
              {"empresa", true, ftString, 15, false, false},
              {"codigo", true, ftString, 11, false, false},
              {"preco", true, ftFloat, 0, false, false},
              {"menorpreco", true, ftFloat, 0, false, false},
              {"margemlucro", true, ftFloat, 0, false, false},
              {"precocusto", true, ftFloat, 0, true, false},
              {"descricaoestoque", true, ftString, 80, true, false},
              {"tabelacodigo", true, ftInteger, 0, false, false},
              {"recno", false, ftInteger, 0, false, false},
              {"empresa", false, ftString, 15, false, false},
              {"tabelacodigo", false, ftInteger, 0, false, false},
              {"descricao", false, ftString, 15, false, false},
              {"ajustepercentual", false, ftFloat, 0, false, false},
              {"codigo", false, ftString, 11, false, false},
              {"preco", false, ftFloat, 0, false, false},
              {"margemlucro", false, ftFloat, 0, false, false},
          },
      },
      {
          "feriado",
          {
              {.c = "dataferiado", .leg = "Data", .larg = 10, .pos = 0, .al = A::Centro, .mask = "99/99/9999"},
              {.c = "descricao", .leg = "Descreva o motivo do feríado", .larg = 40, .pos = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "formapag",
          {
              {.c = "empresa", .leg = "Empresa [F3]", .larg = 10, .pos = 0},
              {.c = "descricao", .leg = "Descrição", .larg = 20, .pos = 1},
              {.c = "ativo", .leg = "Ativo (S/N)", .larg = 1, .pos = 2, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "usarvenda", .leg = "Usar Venda", .larg = 1, .pos = 3, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "usarboleto",
               .leg = "Usar emitir boleto",
               .larg = 1,
               .pos = 4,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "avistaouparcelado",
               .leg = "(A=avista P=prazo",
               .larg = 1,
               .pos = 5,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "Tarifa", .larg = 1, .pos = 6, .fmt = "#,##0.00"},
              {.c = "administracao", .leg = "% Adm Cartão", .larg = 1, .pos = 7, .fmt = "0.00"},
              {.c = "dias", .leg = "Dias p/ Receber", .larg = 1, .pos = 8},
              {.c = "clienteconta", .leg = "Conta Corrente [ F3 ]", .larg = 1, .pos = 9},
              {.c = "tefredecartao", .leg = "Rede do Cartão", .larg = 1, .pos = 10, .regra = R::ExigePickup},
              {.c = "maxdias", .leg = "Max Dias", .larg = 1, .pos = 11},
              {.c = "tipopagamento", .leg = "Tipo Pagamento NFCe,Sped", .larg = 1, .pos = 12, .regra = R::ExigePickup},
              {.c = "debitarlimitecreditocliente",
               .leg = "Debitar limite cliente",
               .larg = 1,
               .pos = 13,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "percentualpreco", .leg = "% sobre o preço", .larg = 1, .pos = 14, .fmt = "#,##0.00"},
              {.c = "avista", .leg = "Usar a vista", .larg = 1, .pos = 15, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "promocao", .leg = "Usar Promoção", .larg = 1, .pos = 16, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "Revenda", .leg = "Usar Revenda", .larg = 1, .pos = 17, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "promocaorevenda",
               .leg = "Usar Promoção Revenda",
               .larg = 1,
               .pos = 18,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "nomeoperadora", .leg = "Operadora cartão", .larg = 20, .pos = 19},
              {.c = "cgc", .leg = "CNPJ operadora", .larg = 18, .pos = 20, .mask = "99999999/9999-99"},
              {.c = "recno", .vis = false},
              {.c = "id_formapag", .vis = false},
              {.c = "pagarsoweb", .vis = false},
              {.c = "comissao", .vis = false},
              {.c = "codparticipante", .vis = false},
              {.c = "desconto", .vis = false},
              {.c = "acrescimo", .vis = false},
              {.c = "valorcontemplado", .vis = false},
              {.c = "qtdediv", .leg = "Qtde parcelas", .vis = false},
              {.c = "exibirinternet", .vis = false},
              {.c = "codigoformapagamento", .vis = false},
              {.c = "p1", .vis = false},
              {.c = "p2", .vis = false},
              {.c = "p3", .vis = false},
              {.c = "p4", .vis = false},
              {.c = "p5", .vis = false},
              {.c = "p6", .vis = false},
              {.c = "x", .vis = false},
              {.c = "val01", .vis = false},
              {.c = "per01", .vis = false},
              {.c = "par01", .vis = false},
              {.c = "val02", .vis = false},
              {.c = "per02", .vis = false},
              {.c = "par02", .vis = false},
              {.c = "val03", .vis = false},
              {.c = "per03", .vis = false},
              {.c = "par03", .vis = false},
              {.c = "val04", .vis = false},
              {.c = "per04", .vis = false},
              {.c = "par04", .vis = false},
              {.c = "val05", .vis = false},
              {.c = "per05", .vis = false},
              {.c = "par05", .vis = false},
              {.c = "val06", .vis = false},
              {.c = "per06", .vis = false},
              {.c = "par06", .vis = false},
              {.c = "val07", .vis = false},
              {.c = "per07", .vis = false},
              {.c = "par07", .vis = false},
              {.c = "val08", .vis = false},
              {.c = "per08", .vis = false},
              {.c = "par08", .vis = false},
              {.c = "val09", .vis = false},
              {.c = "per09", .vis = false},
              {.c = "par09", .vis = false},
              {.c = "val10", .vis = false},
              {.c = "per10", .vis = false},
              {.c = "par10", .vis = false},
              {.c = "val11", .vis = false},
              {.c = "per11", .vis = false},
              {.c = "par11", .vis = false},
              {.c = "val12", .vis = false},
              {.c = "per12", .vis = false},
              {.c = "par12", .vis = false},
          },
      },
      {
          "funcao",
          {
              {.c = "descricao", .leg = "Descrição das Atividades", .larg = 40, .pos = 0},
              {.c = "id_funcao", .vis = false},
              {.c = "recno", .vis = false},
              {.c = "responsabilidade", .vis = false},
          },
      },
      {
          "generoitem",
          {
              {.c = "codigo", .leg = "Código"},
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "gradedesc1",
          {
              {.c = "gradedesc1", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "gradedesc2",
          {
              {.c = "gradedesc2", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "grupo",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
              {.c = "jpeg", .vis = false},
              {.c = "margemlucro", .vis = false},
              {.c = "imfast", .vis = false},
              {.c = "codimgtablet", .vis = false},
              {.c = "imgtablet", .vis = false},
          },
      },
      {
          "grupobens",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "grusub",
          {
              {.c = "grupo", .leg = "Grupo [F3]", .larg = 30, .pos = 0},
              {.c = "subgrupo", .leg = "SubGrupo [F3]", .larg = 30, .pos = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "ibptax",
          {
              {.c = "codigo", .leg = "Código", .larg = 10},
              {.c = "ex", .leg = "Ex", .larg = 5},
              {.c = "tabela", .leg = "Tabela", .larg = 5},
              {.c = "descricao", .leg = "Descrição", .larg = 35},
              {.c = "aliqnac", .leg = "Aliq Nac", .larg = 8},
              {.c = "aliqimp", .leg = "Aliq Imp", .larg = 8},
              {.c = "aliqest", .leg = "Aliq Est", .larg = 8},
              {.c = "aliqmun", .leg = "Aliq Mun", .larg = 8},
          },
      },
      {
          "imgfastfood",
          {
              {.c = "imfast", .leg = "Número", .ro = 1},
              {.c = "recno", .vis = false},
              {.c = "imreal", .vis = false},
          },
      },
      {
          "imggrupofastfood",
          {
              {.c = "imfast", .leg = "Número", .ro = 1},
              {.c = "recno", .vis = false},
              {.c = "imreal", .vis = false},
          },
      },
      {
          "indica",
          {
              {.c = "id_indica", .pos = 0, .ro = 1},
              {.c = "indicacao", .leg = "Indicação", .larg = 30, .pos = 1},
              {.c = "comissao", .leg = "% comissão", .larg = 15, .pos = 2, .fmt = "#,##0.00"},
              {.c = "telefone", .leg = "Telefone fixo", .larg = 20, .pos = 3},
              {.c = "celular", .leg = "Celular", .larg = 20, .pos = 4},
              {.c = "email", .leg = "Email", .larg = 30, .pos = 5},
              {.c = "aniversario", .leg = "Dia/Mês Aniversário", .larg = 10, .pos = 6, .mask = "99/99"},
              {.c = "ativo", .leg = "Ativo (S/N)", .larg = 12, .pos = 7, .al = A::Centro},
              {.c = "recno", .vis = false},
          },
      },
      {
          "ipi",
          {
              {.c = "codigoipi", .leg = "Código"},
              {.c = "descricaoipi", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "kitprima",
          {
              {.c = "empresa", .leg = "Empresa [F3]", .larg = 10, .pos = 0},
              {.c = "codigoproduto",
               .leg = "Código Prod/Serv [F3]",
               .larg = 15,
               .pos = 1,
               .regra = R::Maiusculas,
               .val = "KitPrimaCODIGOPRODUTOValidate"},
              {.c = "descricaovirtual", .leg = "Descrição", .larg = 25, .pos = 2, .regra = R::BrancoNao},
              {.c = "Custo", .larg = 8, .pos = 3, .ro = 1, .fmt = "#,##0.00"},
              {.c = "precovenda", .orig = O::PrecoVenda, .larg = 6, .pos = 4, .ro = 1},
              {.c = "precopromocao", .orig = O::PrecoPromocao, .larg = 6, .pos = 5, .ro = 1},
              {.c = "PrecoRevenda", .orig = O::PrecoRevenda, .larg = 5, .pos = 6, .ro = 1},
              {.c = "recno", .vis = false},
              {.c = "codigo", .vis = false},
              {.c = "qtde", .vis = false},
              {.c = "empresabaixa", .vis = false},
              {.c = "precocusto", .vis = false},
              {.c = "perdapercentual", .vis = false},
              {.c = "empresabaixa",
               .det = true,
               .leg = "Empresa Baixa [F3]",
               .larg = 15,
               .pos = 0,
               .val = "AuxGenkitPrimaCalculaCusto"},
              {.c = "codigo",
               .det = true,
               .leg = "Código Mat Prima [F3]",
               .larg = 15,
               .pos = 1,
               .val = "AuxGenkitPrimaCalculaCusto"},
              {.c = "DescricaoRelacionada", .det = true, .leg = "Descrição", .larg = 17, .pos = 2, .ro = 1},
              {.c = "qtde",
               .det = true,
               .leg = "Qtde",
               .larg = 6,
               .pos = 3,
               .al = A::Centro,
               .regra = R::AuxGenkitPrimaqtdeSetText},
              {.c = "Altura", .det = true, .larg = 10, .pos = 4, .vis = false, .prod = true},
              {.c = "Largura", .det = true, .larg = 10, .pos = 5, .vis = false, .prod = true},
              {.c = "precocusto", .det = true, .leg = "R$ Custo", .larg = 5, .pos = 6, .fmt = "#,##0.00"},
              {.c = "CustoEstoque", .det = true, .leg = "R$ Estoque", .larg = 10, .pos = 7, .ro = 1, .fmt = "#,##0.00"},
              {.c = "totalcusto", .det = true, .leg = "Tot custo", .larg = 10, .pos = 8, .ro = 1, .fmt = "#,##0.00"},
              {.c = "perdapercentual", .det = true, .leg = "% Perda", .larg = 10, .pos = 9},
              {.c = "recno", .det = true, .vis = false},
              {.c = "empresa", .det = true, .vis = false},
              {.c = "codigoproduto", .det = true, .vis = false},
          },
          {
              {"recno", true, ftInteger, 0, false, false},
              {"empresabaixa", true, ftString, 15, false, false},
              {"codigo", true, ftString, 11, false, false},
              {"DescricaoRelacionada", true, ftString, 80, true, false},
              {"qtde", true, ftFloat, 0, false, false},
              {"Altura", true, ftFloat, 0, false, false},
              {"Largura", true, ftFloat, 0, false, false},
              {"precocusto", true, ftFloat, 0, false, false},
              {"CustoEstoque", true, ftFloat, 0, true, false},
              {"perdapercentual", true, ftFloat, 0, false, false},
              {"empresa", true, ftString, 15, false, false},
              {"codigoproduto", true, ftString, 11, false, false},
              {"totalcusto", true, ftFloat, 0, true, false},
              {"recno", false, ftInteger, 0, false, false},
              {"empresa", false, ftString, 15, false, false},
              {"codigoproduto", false, ftString, 11, false, false},
              {"descricaovirtual", false, ftString, 80, true, false},
              {"custo", false, ftFloat, 0, true, false},
              {"precovenda", false, ftFloat, 0, true, false},
              {"precopromocao", false, ftFloat, 0, true, false},
              {"precorevenda", false, ftFloat, 0, true, false},
              {"codigo", false, ftString, 11, false, false},
              {"qtde", false, ftFloat, 0, false, false},
              {"empresabaixa", false, ftString, 15, false, false},
              {"precocusto", false, ftFloat, 0, false, false},
              {"perdapercentual", false, ftFloat, 0, false, false},
          },
      },
      {
          "kitprocesso",
          {
              {.c = "empresa", .leg = "Empresa [F3]", .larg = 10, .pos = 0},
              {.c = "codigoproduto",
               .leg = "Código Prod/Serv [F3]",
               .larg = 15,
               .pos = 1,
               .regra = R::Maiusculas,
               .val = "KitProcessoCODIGOPRODUTOValidate"},
              {.c = "descricaovirtual", .leg = "Descrição", .larg = 35, .pos = 2, .regra = R::BrancoNao},
              {.c = "custototal", .leg = "Custo total", .larg = 5, .pos = 3, .ro = 1, .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
              {.c = "qtde", .det = true, .leg = "Qtde", .larg = 5, .pos = 0},
              {.c = "Atividade", .det = true, .leg = "Atividade [F3]", .larg = 20, .pos = 1},
              {.c = "maquina", .det = true, .leg = "Máquina [F3]", .larg = 20, .pos = 2},
              {.c = "operador", .det = true, .leg = "Operador [F3]", .larg = 20, .pos = 3},
              {.c = "custo", .det = true, .leg = "R$ Custo", .larg = 10, .pos = 4, .fmt = "#,##0.00"},
              {.c = "recno", .det = true, .vis = false},
              {.c = "empresa", .det = true, .vis = false},
              {.c = "codigoproduto", .det = true, .vis = false},
              {.c = "id_prodativ", .det = true, .vis = false},
              {.c = "id_maquina", .det = true, .vis = false},
              {.c = "id_operador", .det = true, .vis = false},
          },
          {
              {"recno", true, ftInteger, 0, false, false},
              {"empresa", true, ftString, 15, false, false},
              {"codigoproduto", true, ftString, 11, false, false},
              {"id_prodativ", true, ftInteger, 0, false, false},
              {"atividade", true, ftString, 30, true, false},
              {"id_maquina", true, ftInteger, 0, false, false},
              {"maquina", true, ftString, 30, true, false},
              {"id_operador", true, ftInteger, 0, false, false},
              {"operador", true, ftString, 30, true, false},
              {"qtde", true, ftFloat, 0, false, false},
              {"custo", true, ftFloat, 0, false, false},
              {"recno", false, ftInteger, 0, false, false},
              {"empresa", false, ftString, 15, false, false},
              {"codigoproduto", false, ftString, 11, false, false},
              {"descricaovirtual", false, ftString, 80, true, false},
              {"custototal", false, ftFloat, 0, true, false},
          },
      },
      {
          "lacres",
          {
              {.c = "id_undtransporte", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "numerolacre", .leg = "Número do lacre", .larg = 30, .pos = 2},
              {.c = "recno", .vis = false},
              {.c = "destinolacre", .vis = false},
          },
      },
      {
          "localcargadescarga",
          {
              {.c = "id_tabela", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "cidade", .leg = "Cidade [F3]", .larg = 20, .pos = 2},
              {.c = "uf", .leg = "UF [F3]", .larg = 8, .pos = 3},
              {.c = "recno", .vis = false},
              {.c = "cargadescarga", .vis = false},
          },
      },
      {
          "logradouro",
          {
              {.c = "logradouro", .leg = "Logradouro"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "maquina",
          {
              {.c = "maquina", .leg = "Máquina", .pos = 0, .regra = R::FirstUpper},
              {.c = "produtividade", .leg = "Produtividade", .pos = 1, .fmt = "#,##0.00"},
              {.c = "id_maquina", .leg = "ID", .pos = 2, .ro = 1},
              {.c = "recno", .vis = false},
              {.c = "relacao", .vis = false},
          },
      },
      {
          "margem",
          {
              {.c = "margeminicio", .leg = "Margem Início", .fmt = "#,##0.00"},
              {.c = "margemfim", .leg = "Margem Fim", .fmt = "#,##0.00"},
              {.c = "comissao", .leg = "% Comissão", .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "master",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
          },
      },
      {
          "mesas",
          {
              {.c = "mesanumero", .leg = "Núm Mesa", .pos = 0, .ro = 0},
              {.c = "catracaNumero", .leg = "Núm catraca", .larg = 10, .pos = 1, .ro = 0},
              {.c = "empresa", .leg = "Empresa [ F3 ]", .pos = 2},
              {.c = "garcompadrao", .leg = "Garçom padrão [ F3 ]", .larg = 20, .pos = 3, .regra = R::Maiusculas},
              {.c = "comissaoper", .leg = "Comissão %", .larg = 10, .pos = 4, .fmt = "0.00"},
              {.c = "comissaors", .leg = "Comissão R$", .larg = 10, .pos = 5, .fmt = "#,##0.00"},
              {.c = "numerovenda", .leg = "Venda", .pos = 6},
              {.c = "situacao", .leg = "Situação", .larg = 6, .pos = 7, .ro = 1, .al = A::Centro},
              {.c = "fumante", .leg = "Fumante [S/N]", .larg = 7, .pos = 8, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "cobrarservicos",
               .leg = "Cobrar 10%",
               .larg = 8,
               .pos = 9,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "Setor", .larg = 9, .pos = 10, .regra = R::Maiusculas},
              {.c = "precopromocao",
               .leg = "Usar R$ promoção",
               .larg = 10,
               .pos = 11,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "mesa", .leg = "Mesa", .ro = 1},
              {.c = "recno", .vis = false},
              {.c = "imagem", .vis = false},
              {.c = "cliente", .vis = false},
              {.c = "garcom", .vis = false},
              {.c = "total", .vis = false},
              {.c = "semcomissaotmp", .vis = false},
              {.c = "id_venda", .vis = false},
              {.c = "id_garcom", .vis = false},
              {.c = "id_garcompadrao", .vis = false},
              {.c = "id_cliente", .vis = false},
              {.c = "id_empresa", .vis = false},
              {.c = "abertura",
               .leg = "Abertura da Mesa",
               .larg = 150,
               .vis = false,
               .al = A::Centro,
               .fmt = "dd/mm hh:mm:ss"},
              {.c = "ultimopedido",
               .leg = "Horário do Último Pedido",
               .larg = 150,
               .vis = false,
               .al = A::Centro,
               .fmt = "dd/mm hh:mm:ss",
               .regra = R::DataHoraValida},
          },
      },
      {
          "motivocancela",
          {
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "natureza",
          {
              {.c = "codigo", .leg = "Código", .larg = 8},
              {.c = "descricao", .leg = "Descrição", .larg = 80},
              {.c = "contanaliticacontabil", .leg = "Conta contábil", .larg = 20},
              {.c = "recno", .vis = false},
          },
      },
      {
          "notareferencia",
          {
              {.c = "id_referencia", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "chave", .leg = "Chave de acesso", .larg = 60, .pos = 1},
              {.c = "pin", .leg = "PIN", .larg = 15, .pos = 2},
              {.c = "dprev", .leg = "Previsão entrega dd/mm/aaaa", .larg = 15, .pos = 3},
              {.c = "recno", .vis = false},
              {.c = "id_tabela", .vis = false},
              {.c = "tipo", .vis = false},
          },
      },
      {
          "obscoz",
          {
              {.c = "codigo", .leg = "Código", .larg = 10, .pos = 0},
              {.c = "descricao", .leg = "Descrição", .larg = 30, .pos = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "ocorreuhst",
          {
              {.c = "apelidovendedor", .leg = "Vendedor", .larg = 20, .pos = 0},
              {.c = "empresa", .leg = "Empresa", .larg = 15, .pos = 1},
              {.c = "Documento", .larg = 20, .pos = 2},
              {.c = "nomecliente", .leg = "Cliente", .larg = 20, .pos = 3},
              {.c = "DataHoraContato",
               .leg = "Data hora",
               .larg = 20,
               .pos = 4,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy hh:mm"},
              {.c = "Contato", .larg = 20, .pos = 5},
              {.c = "nomeocorrencia", .leg = "Ocorrência", .larg = 25, .pos = 6},
              {.c = "recno", .vis = false},
              {.c = "id_cliente", .vis = false},
              {.c = "id_ocorrencia", .vis = false},
              {.c = "id_vendedor", .vis = false},
              {.c = "Observacao", .vis = false},
              {.c = "Tipo", .vis = false},
          },
          {
              {"recno", false, ftInteger, 0, false, false},
              {"Empresa", false, ftString, 15, false, false},
              {"Documento", false, ftString, 20, false, false},
              {"Tipo", false, ftString, 1, false, false},
              {"DataHoraContato", false, ftDateTime, 0, false, false},
              {"Contato", false, ftString, 20, false, false},
              {"Observacao", false, ftMemo, 0, false, false},
              {"id_cliente", false, ftInteger, 0, false, false},
              {"nomecliente", false, ftString, 60, true, false},
              {"id_ocorrencia", false, ftInteger, 0, false, false},
              {"nomeocorrencia", false, ftString, 40, true, false},
              {"id_vendedor", false, ftInteger, 0, false, false},
              {"apelidovendedor", false, ftString, 40, true, false},
          },
      },
      {
          "operador",
          {
              {.c = "id_operador", .leg = "ID", .pos = 1, .ro = 1},
              {.c = "operador", .leg = "Operador", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
          },
      },
      {
          "pais",
          {
              {.c = "pais", .leg = "País", .larg = 30, .pos = 0, .regra = R::FirstUpper},
              {.c = "codigo", .leg = "código", .larg = 10, .pos = 1},
              {.c = "id_pais", .leg = "ID", .pos = 2, .ro = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "pesquisaper",
          {
              {.c = "datacriacao",
               .leg = "Data Criação",
               .larg = 10,
               .pos = 0,
               .ro = 1,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy"},
              {.c = "nomepesquisa", .leg = "Nome da Pesquisa", .larg = 50, .pos = 1},
              {.c = "tipo", .leg = "Tipo", .larg = 14, .pos = 2, .regra = R::ExigePickup},
              {.c = "recno", .vis = false},
              {.c = "id_criador", .vis = false},
              {.c = "recno", .det = true, .leg = "Registro", .pos = 0, .ro = 1},
              {.c = "id_pergunta", .det = true, .vis = false},
              {.c = "pergunta", .det = true, .vis = false},
          },
          {
              {"recno", true, ftInteger, 0, false, false},
              {"id_pergunta", true, ftInteger, 0, false, false},
              {"pergunta", true, ftMemo, 0, false, false},
              {"recno", false, ftInteger, 0, false, false},
              {"id_criador", false, ftInteger, 0, false, false},
              {"datacriacao", false, ftDate, 0, false, false},
              {"nomepesquisa", false, ftString, 60, false, false},
              {"tipo", false, ftString, 10, false, false},
          },
      },
      {
          "pisanp",
          {
              {.c = "codigo", .leg = "Código"},
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "piscredito",
          {
              {.c = "codigo", .leg = "Código"},
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "pisretencao",
          {
              {.c = "codigo", .leg = "Código"},
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "pisservico",
          {
              {.c = "codigo", .leg = "Código"},
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "pontooco",
          {
              {.c = "descricao", .leg = "Descrição", .larg = 30, .pos = 0, .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
              {.c = "objetivo", .vis = false},
          },
      },
      {
          "preco",
          {
              {.c = "cliente", .leg = "Cliente [F3]", .larg = 40},
              {.c = "preco", .leg = "Preço", .fmt = "#,##0.0000"},
              {.c = "desconto", .leg = "Desconto %", .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "priori",
          {
              {.c = "prioridade", .leg = "Prioridade", .regra = R::PriMaiuscula},
              {.c = "tempo", .leg = "Duração min"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "prodativ",
          {
              {.c = "atividade", .leg = "Atividade", .larg = 30, .pos = 0},
              {.c = "duracao", .leg = "Duração (min)", .pos = 1},
              {.c = "custo", .leg = "R$ Custo", .pos = 2, .fmt = "#,##0.00"},
              {.c = "id_prodativ", .leg = "ID", .pos = 3, .ro = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "prodcomplexidade",
          {
              {.c = "qtprocesso", .leg = "Qtde processos"},
              {.c = "qtproduzir", .leg = "Qtde produzir"},
              {.c = "acrescimopercentual", .leg = "% Acréscimo", .fmt = "#,##0.00"},
              {.c = "acrescimoreais", .leg = "R$ Acréscimo", .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "profissao",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {
          "relacaoreboque",
          {
              {.c = "id_veiculo", .leg = "Id veículo", .larg = 15, .pos = 0, .ro = 1},
              {.c = "placa", .leg = "Placa [F3]", .larg = 15, .pos = 1},
              {.c = "recno", .vis = false},
          },
      },
      {
          "setor",
          {
              {.c = "descricao", .leg = "Descrição", .larg = 20, .pos = 0, .regra = R::PriMaiuscula},
              {.c = "telefones", .leg = "Telefone", .larg = 20, .pos = 1},
              {.c = "nomedepartamento", .leg = "Departamento [F3]", .larg = 20, .pos = 2},
              {.c = "nomeresponsavel", .leg = "Responsável [F3]", .larg = 20, .pos = 3},
              {.c = "nomesubstituto", .leg = "Substituto [F3]", .larg = 20, .pos = 4},
              {.c = "id_departamento", .vis = false},
              {.c = "id_Responsavel", .vis = false},
              {.c = "id_substituto", .vis = false},
              {.c = "recno", .vis = false},
              {.c = "missao", .vis = false},
          },
          {
              {"recno", false, ftInteger, 0, false, false},
              {"id_departamento", false, ftInteger, 0, false, false},
              {"id_Responsavel", false, ftInteger, 0, false, false},
              {"id_substituto", false, ftInteger, 0, false, false},
              {"descricao", false, ftString, 30, false, false},
              {"telefones", false, ftString, 40, false, false},
              {"nomedepartamento", false, ftString, 30, true, false},
              {"nomeresponsavel", false, ftString, 40, true, false},
              {"nomesubstituto", false, ftString, 40, true, false},
              {"missao", false, ftMemo, 0, false, false},
          },
      },
      {
          "situacao",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
              {.c = "recno", .vis = false},
          },
      },
      {
          "subgrupo",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
              {.c = "jpeg", .vis = false},
          },
      },
      {
          "subgrupobens",
          {
              {.c = "descricao", .leg = "Descrição", .regra = R::PriMaiuscula},
              {.c = "recno", .vis = false},
          },
      },
      {"sysint",
       {
           {.c = "empresa", .leg = "Empresa", .larg = 12, .pos = 0},
           {.c = "datahora", .leg = "Data Inclusão", .larg = 18, .pos = 1, .fmt = "dd/mm/yy hh:mm:ss"},
           {.c = "datahorasolucao", .leg = "Data Solução", .larg = 18, .pos = 2, .fmt = "dd/mm/yy hh:mm:ss"},
           {.c = "indentidademaquina", .leg = "Id máquina", .larg = 18, .pos = 3},
           {.c = "descricaotela", .leg = "Local", .larg = 18, .pos = 4},
           {.c = "id_registro", .leg = "Id Local", .larg = 10, .pos = 5},
           {.c = "SysTipMsg", .leg = "Tipo msg", .larg = 15, .pos = 6},
           {.c = "id_erro", .leg = "Id da msg", .larg = 10, .pos = 7},
           {.c = "recno", .vis = false},
           {.c = "detalheerro", .vis = false},
       },
       {},
       "DrawSysInt"},
      {
          "tabcest",
          {
              {.c = "recno", .vis = false},
              {.c = "ncm", .vis = false},
              {.c = "descricao", .vis = false},
          },
      },
      {
          "tabelarelacaoxmlentrada",
          {
              {.c = "crt", .leg = "CRT Empresa", .larg = 8},
              {.c = "cfopxml", .leg = "CFOP XML", .larg = 10},
              {.c = "sittribxml", .leg = "SIT. TRIB. XML", .larg = 10},
              {.c = "cfopmovimento", .leg = "CFOP USAR MOV.", .larg = 10},
              {.c = "sittribcadastro", .leg = "SIT TRIB Cadastro", .larg = 10},
              {.c = "cfopcadastrosaida", .leg = "CFOP Cadastro Saída", .larg = 10},
              {.c = "recno", .ro = 1},
          },
      },
      {
          "taboco",
          {
              {.c = "ocorrencia", .leg = "Ocorrência"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "tabocor",
          {
              {.c = "ocorrencia", .leg = "Ocorrência"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "tipocli",
          {
              {.c = "tipo", .leg = "Tipo", .larg = 30, .regra = R::SemApostrofo},
              {.c = "recno", .vis = false},
          },
      },
      {
          "tipoimp",
          {
              {.c = "tipo", .leg = "Tipo de Impressão", .larg = 30, .pos = 0},
              {.c = "financeiro",
               .leg = "Financeiro (S/N)",
               .larg = 1,
               .pos = 1,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "diasentrega", .leg = "Dias para Entrega", .larg = 10, .pos = 2},
              {.c = "recno", .vis = false},
              {.c = "observacao", .vis = false},
          },
      },
      {
          "tiposer",
          {
              {.c = "descricao", .leg = "Descrição"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "transpor",
          {
              {.c = "Nome", .larg = 30, .pos = 0, .regra = R::FirstUpper},
              {.c = "placa", .leg = "Placa", .larg = 10, .pos = 1},
              {.c = "inscricaoestadual", .leg = "Inscrição Estadual", .larg = 20, .pos = 2},
              {.c = "endereco", .leg = "Endereço", .larg = 30, .pos = 3},
              {.c = "municipio", .leg = "Município", .larg = 30, .pos = 4, .regra = R::FirstUpper},
              {.c = "uf", .leg = "UF Veículo [F3]", .larg = 2, .pos = 5, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "cnpj", .leg = "CNPJ ou CPF", .larg = 20, .pos = 6},
              {.c = "uf2",
               .leg = "UF Transportadora [F3]",
               .larg = 2,
               .pos = 7,
               .al = A::Centro,
               .regra = R::Maiusculas},
              {.c = "rntc", .leg = "RNTC", .larg = 15, .pos = 8, .al = A::Centro, .regra = R::Maiusculas},
              {.c = "recno", .vis = false},
          },
      },
      {
          "tribpiscofins",
          {
              {.c = "empresa", .leg = "Empresa [ F3 ]", .pos = 0},
              {.c = "codigo", .leg = "Código", .pos = 1, .regra = R::BrancoNao},
              {.c = "descricao", .leg = "Descrição", .larg = 80, .pos = 2, .regra = R::BrancoNao},
              {.c = "isento",
               .leg = "Isento [S/N]",
               .pos = 3,
               .al = A::Centro,
               .regra = R::Maiusculas,
               .val = "TribPisCofinsisentoValidate"},
              {.c = "valorpis",
               .leg = "R$ pis",
               .larg = 6,
               .pos = 4,
               .fmt = "#,##0.00",
               .val = "TribPisCofinsvalorpisValidate"},
              {.c = "aliquotapis",
               .leg = "% pis",
               .larg = 6,
               .pos = 5,
               .fmt = "0.00",
               .val = "TribPisCofinsaliquotapisValidate"},
              {.c = "valorcofins",
               .leg = "R$ cofins",
               .larg = 6,
               .pos = 6,
               .fmt = "#,##0.00",
               .val = "TribPisCofinsvalorcofinsValidate"},
              {.c = "aliquotacofins",
               .leg = "% cofins",
               .larg = 6,
               .pos = 7,
               .fmt = "0.00",
               .val = "TribPisCofinsaliquotacofinsValidate"},
              {.c = "valorpisst", .leg = "R$ pisSt", .larg = 6, .pos = 8, .fmt = "#,##0.00"},
              {.c = "aliquotapisst", .leg = "% pisSt", .larg = 6, .pos = 9, .fmt = "0.00"},
              {.c = "valorcofinsst", .leg = "R$ cofinsSt", .larg = 6, .pos = 10, .fmt = "#,##0.00"},
              {.c = "aliquotacofinsst", .leg = "% cofinsSt", .larg = 6, .pos = 11, .fmt = "0.00"},
              {.c = "recno", .vis = false},
          },
      },
      {
          "tributo",
          {
              {.c = "empresa", .leg = "Empresa [ F3 ]", .pos = 0},
              {.c = "codigo", .leg = "Código", .pos = 1, .regra = R::BrancoNao},
              {.c = "descricao", .leg = "Descrição", .pos = 2, .regra = R::BrancoNao},
              {.c = "reducao", .leg = "% Redução base cálculo", .pos = 3, .fmt = "#,##0.00"},
              {.c = "modbcst", .leg = "Modalidade BC ICMS", .pos = 4, .regra = R::BrancoNao},
              {.c = "icms", .leg = "Icms/Iss %", .pos = 5, .fmt = "#,##0.00"},
              {.c = "recno", .vis = false},
              {.c = "codigofiscal", .leg = "Código Fiscal", .pos = 5, .vis = false},
              {.c = "tipotributo", .leg = "Tipo tributo", .pos = 6, .vis = false},
          },
      },
      {
          "ufpercurso",
          {
              {.c = "id_tabela", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "uf", .leg = "UF [F3]", .larg = 8, .pos = 2},
              {.c = "recno", .vis = false},
          },
      },
      {
          "unidade",
          {
              {.c = "descricao", .leg = "Unidade padrão ( A )", .pos = 0, .regra = R::Maiusculas},
              {.c = "descricaounidade", .leg = "Descritiva da unidade", .pos = 1},
              {.c = "recno", .vis = false},
              {.c = "relacao", .vis = false},
              {.c = "unidade", .vis = false},
          },
      },
      {
          "unidadetransportecarga",
          {
              {.c = "id_referencia", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "id_undtransporte", .leg = "ID und Transp", .larg = 15, .pos = 2, .ro = 1},
              // The unit's kind is looked up by the manifest among the list's items.
              {.c = "tipotransporte", .leg = "Tipo transp", .larg = 30, .pos = 3, .regra = R::ExigePickup},
              {.c = "qtderateada", .leg = "Qtde Rateada", .larg = 20, .pos = 4},
              {.c = "identificacao", .leg = "Identificação", .larg = 20, .pos = 5},
              {.c = "recno", .vis = false},
              {.c = "destino", .vis = false},
          },
      },
      {
          "usuario",
          {
              {.c = "usuario", .leg = "Usuário", .larg = 25, .pos = 0},
              {.c = "sistema", .leg = "Sistema", .larg = 15, .pos = 1},
              {.c = "versao", .leg = "Versão", .larg = 15, .pos = 2, .al = A::Centro},
              {.c = "Micro", .larg = 30, .pos = 3},
              {.c = "data", .leg = "Último Login", .larg = 18, .pos = 4, .al = A::Centro, .fmt = "dd/mm/yyyy hh:mm"},
              {.c = "dataatividade",
               .leg = "Última Atividade",
               .larg = 18,
               .pos = 5,
               .al = A::Centro,
               .fmt = "dd/mm/yyyy hh:mm"},
              {.c = "bloqueio", .leg = "Bloqueio", .larg = 1, .pos = 6, .al = A::Centro},
              {.c = "recno", .vis = false},
              {.c = "id_vendedor", .vis = false},
              {.c = "setor", .vis = false},
              {.c = "sexo", .vis = false},
              {.c = "tipo", .vis = false},
              {.c = "Foto", .vis = false},
              {.c = "Foto48x48", .vis = false},
              {.c = "Foto32x32", .vis = false},
              {.c = "Foto22x22", .vis = false},
              {.c = "IdFoto22", .vis = false},
          },
      },
      {
          "valepedagio",
          {
              {.c = "id_tabela", .leg = "Id tabela", .larg = 15, .pos = 0, .ro = 1},
              {.c = "tipo", .leg = "MDFe/CTe", .larg = 20, .pos = 1, .ro = 1},
              {.c = "cnpjfornecvale", .leg = "CNPJ Fornec. vale", .larg = 20, .pos = 2},
              {.c = "numcomprovantecompra", .leg = "Num. comprovante", .larg = 20, .pos = 3},
              {.c = "cnpjresponsavelpagto", .leg = "CNPJ resp. pagamento", .larg = 20, .pos = 4},
              {.c = "valorvale", .leg = "Valor do vale", .larg = 15, .pos = 5},
              {.c = "recno", .vis = false},
          },
      },
      {
          "veiculofiscal",
          {
              {.c = "id_veiculo", .leg = "Id Veículo", .larg = 15, .pos = 0, .ro = 1},
              // The kinds are looked up by the manifest and the transport bill among
              // the lists' items: only an item is stored.
              {.c = "tipoproprietario", .leg = "Tipo proprietário", .larg = 20, .pos = 1, .regra = R::ExigePickup},
              {.c = "proprietario", .leg = "Nome proprietário", .larg = 40, .pos = 2},
              {.c = "uf", .leg = "UF [F3]", .larg = 8, .pos = 3},
              {.c = "tipoveiculo", .leg = "Tipo Veículo", .larg = 20, .pos = 4, .regra = R::ExigePickup},
              {.c = "placa", .leg = "Placa", .larg = 10, .pos = 5},
              {.c = "tipocarroceria", .leg = "Tipo carroceria", .larg = 20, .pos = 6, .regra = R::ExigePickup},
              {.c = "tiporodado", .leg = "Tipo rodado", .larg = 20, .pos = 7, .regra = R::ExigePickup},
              {.c = "ufveiculo", .leg = "Uf Veículo [F3]", .larg = 2, .pos = 8},
              {.c = "recno", .vis = false},
              {.c = "ciot", .leg = "CIOT", .larg = 30, .vis = false},
              {.c = "cpfcnpj", .leg = "CPF/CNPJ", .larg = 26, .vis = false},
              {.c = "InscricaoEstadual", .leg = "Insc. Estadual", .larg = 26, .vis = false},
              {.c = "renavam", .leg = "Renavam", .larg = 20, .vis = false},
              {.c = "rntrc", .leg = "RNTRC", .larg = 20, .vis = false},
              {.c = "capacidadekg", .leg = "Capacidade Kg", .larg = 30, .vis = false},
              {.c = "capacidadem3", .leg = "Capacidade M3", .larg = 30, .vis = false},
              {.c = "tarakg", .leg = "Tara Kg", .larg = 30, .vis = false},
          },
      },
  };
  return e;
}

// Visible columns placed one after the other in the order listed (a column that
// already names its place keeps it); hidden ones keep the table's order after them.
std::vector<Col> emOrdem(std::vector<Col> cols) {
  // The next free index. It counts visible columns only, so a hidden column in the middle of a
  // list leaves no gap in the numbering.
  int p = 0;
  // Example: three visible columns with places -1, 5 and -1 get 0, 5 and 6, as a named place
  // restarts the count behind itself. Consecutive places applied in list order need no
  // corrections: at the turn of index p the first p columns are already settled, and the column is
  // taken from behind them. Hidden columns keep -1 and are therefore not moved, which leaves them
  // behind the visible ones. The numbers are fixed without knowing the dataset: if a listed column
  // is missing there, those after it are not renumbered.
  for (Col& c : cols)
    if (c.vis && c.pos < 0) c.pos = p++;
    else if (c.vis) p = c.pos + 1;
  // The list came in by value, so the caller's own is untouched and this one is moved out, not
  // copied.
  return cols;
}

// A table of one description (table order): its caption and text rule, recno hidden.
Entrada descricao(const char* tabela, R regra, const char* coluna = "descricao", const char* leg = "Descrição") {
  // No place is given, so the column stays where the table has it. The caption can replace the
  // default one where the column is not called descricao: for clinica both the column and its
  // caption are passed, for webhospedagem the column hospedagem with the caption "Nome". The
  // pointers are stored as they come, so the arguments have to be literals or other lasting
  // storage.
  return {tabela, {{.c = coluna, .leg = leg, .regra = regra}, {.c = "recno", .vis = false}}};
}

// The dental tables: one described occurrence and its symbol's picture.
Entrada dental(const char* tabela) {
  // The symbol's column is hidden because it is meant for the painter DrawDental and not for a
  // cell of text. motivo and procede use the same painter but need more columns, so they write
  // their lists out instead of calling this. The empty braces stand for the field list, which
  // these tables do not need.
  return {tabela,
          {{.c = "descricao", .leg = "Ocorrência Dentária", .larg = 50, .regra = R::PriMaiuscula},
           {.c = "recno", .vis = false},
           {.c = "simbolo", .vis = false}},
          {},
          "DrawDental"};
}

// Grouped thousands and two decimals, with zeros shown: 0 comes out as a zero with two decimals
// and not as a blank. It is shared by the lists below and by the SPED layouts, so a change here
// reaches both.
constexpr const char* kDin = "#,##0.00";
// The same with a third decimal. Amounts with four decimals, as in spedf700, write their own
// format.
constexpr const char* kDin3 = "#,##0.000";

// The registers of fixed assets (F120, F130): the period and the asset, the
// register's own values, then the PIS and COFINS columns.
std::vector<Col> bemImobilizado(std::initializer_list<Col> Proprias) {
  // The common head: six visible columns, which take the places 0 to 5 once emOrdem has numbered
  // the list. Captions missing here are meant to stay as the dataset names them.
  std::vector<Col> v = {{.c = "empresa", .leg = "Empresa"},
                        {.c = "mesano", .leg = "Mês / Ano", .mask = "99/9999"},
                        {.c = "nat_bc_cred"},
                        {.c = "ident_bem_imob"},
                        {.c = "ind_orig_cred"},
                        {.c = "ind_util_bem_imob"}};
  // The register's own columns go in between and move the tail along. spedf120 passes two, which
  // get 6 and 7, and its cst_pis then gets 8; spedf130 passes three, 6 to 8, and its cst_pis gets
  // 9. The columns are copied here, because an initializer list does not outlive the call.
  v.insert(v.end(), Proprias);
  // The tail shared by both registers: ten visible columns and two hidden ones. With two own
  // columns in front of it, spedf120 has eighteen visible columns, at places 0 to 17. Adding a
  // column here changes both registers at once.
  v.insert(v.end(), {{.c = "cst_pis"},
                     {.c = "vl_bc_pis", .fmt = kDin},
                     {.c = "aliq_pis"},
                     {.c = "vl_pis", .fmt = kDin},
                     {.c = "cst_cofins"},
                     {.c = "vl_bc_cofins", .fmt = kDin},
                     {.c = "aliq_cofins", .fmt = kDin},
                     {.c = "vl_cofins", .fmt = kDin},
                     {.c = "cod_cta"},
                     {.c = "cod_ccus"},
                     {.c = "recno", .vis = false},
                     {.c = "desc_bem_imob", .vis = false}});
  // The columns leave here without places. Both callers pass the result through emOrdem; without
  // that step they would stay in whatever order the table has them.
  return v;
}

// The entries of the trade-module and maker tables (union, pet, dental, SPED,
// optician, the user-named and client-edition lists, the maker's own tables).
// spedf100: cst_pis goes to 6 first and each later column placed where it stands
// pushes it back, so it ends last.
const std::vector<Entrada>& entradasRamos() {
  // The lambda runs on the spot, once, at the first call. It is there because the title entries
  // are added in a loop: the list can be changed while it is being built and is const from then
  // on, which the pointers given out by entradaDe rely on.
  static const std::vector<Entrada> e = [] {
    // Lists wrapped in emOrdem need no places of their own. Those without it either leave the
    // table's order alone, as petespecie does, or write their places out because the result
    // depends on moves that overlap, as in spedf100, spedf600 and spedf800.
    std::vector<Entrada> v = {
        dental("anomalia"),
        descricao("clinica", R::FirstUpper, "clinica", "Clínica"),
        {"convenious",
         emOrdem({{.c = "planosaude", .leg = "Convênio [ F3 ]"},
                  {.c = "indice", .leg = "Valor em R$", .fmt = kDin},
                  {.c = "recno", .vis = false}})},
        {"dskhalstatus",
         {{.c = "recno", .leg = "Id", .ro = 1},
          {.c = "descricao", .leg = "Descrição"},
          {.c = "tipofim", .leg = "Encerramento"}}},
        {"dskhaltipo", {{.c = "recno", .leg = "Id", .ro = 1}, {.c = "descricao", .leg = "Descrição"}}},
        {"emailpergunta", emOrdem({{.c = "pergunta", .leg = "Pergunta", .larg = 100}, {.c = "recno", .vis = false}})},
        {"eqpt",
         emOrdem({{.c = "inclusaousuario", .leg = "Inclusão", .larg = 20, .ro = 1},
                  {.c = "nomesetor", .leg = "Setor [F3]", .larg = 20},
                  {.c = "apelidousuario", .leg = "Responsável", .larg = 20, .ro = 1},
                  {.c = "Tipo", .larg = 20, .regra = R::PriMaiuscula},
                  {.c = "identificacao", .leg = "Identificação", .larg = 15},
                  {.c = "valor", .leg = " Valor", .orig = O::Moeda, .fmt = kDin3},
                  {.c = "recno", .vis = false},
                  {.c = "id_Setor", .vis = false},
                  {.c = "id_Usuario", .vis = false},
                  {.c = "descricao", .vis = false}}),
         {{"recno", false, ftInteger, 0, false, false},
          {"id_setor", false, ftInteger, 0, false, false},
          {"id_Usuario", false, ftInteger, 0, false, false},
          {"identificacao", false, ftString, 15, false, false},
          {"Tipo", false, ftString, 20, false, false},
          {"descricao", false, ftMemo, 0, false, false},
          {"Valor", false, ftFloat, 0, false, false},
          {"nomesetor", false, ftString, 30, true, false},
          {"inclusaousuario", false, ftString, 40, true, false},
          {"apelidousuario", false, ftString, 40, true, false}}},
        descricao("espdente", R::PriMaiuscula),
        descricao("extra2", R::FirstUpper),
        descricao("extra3", R::FirstUpper),
        {"modulos",
         emOrdem({{.c = "modulo", .leg = "Módulo", .larg = 30, .regra = R::PriMaiuscula},
                  {.c = "versao", .leg = "Versão", .larg = 15, .al = A::Centro, .mask = "9.99.999-999"},
                  {.c = "data",
                   .leg = "Data",
                   .larg = 15,
                   .al = A::Centro,
                   .fmt = "dd/mm/yyyy",
                   .mask = "99/99/9999"},
                  {.c = "tech", .leg = "Halvani ou Web", .larg = 20, .regra = R::ExigePickup},
                  {.c = "sigla", .leg = "Abreviatura", .larg = 14, .regra = R::BrancoNao},
                  {.c = "ativo", .leg = "Ativo [S/N]", .larg = 12, .al = A::Centro, .regra = R::ExigePickup},
                  {.c = "visivel", .leg = "Visível [S/N]", .larg = 12, .al = A::Centro, .regra = R::ExigePickup},
                  {.c = "adesao", .leg = "R$ Taxa adesão", .larg = 15, .fmt = kDin3},
                  {.c = "migracao", .leg = "R$ Migração", .larg = 15},
                  {.c = "treinamentoremoto", .leg = "R$ Telecurso", .larg = 15, .fmt = kDin3},
                  {.c = "treinamentopresencial", .leg = "R$ Treino Presenc", .larg = 15, .fmt = kDin3},
                  {.c = "precoaluguel", .leg = "R$ Mensal - 1 Maq", .larg = 11, .fmt = kDin3},
                  {.c = "precomes01", .leg = "R$ Mensal - 2 Maq", .larg = 12, .fmt = kDin3},
                  {.c = "precomes02", .leg = "R$ Mensal - 3 Maq", .larg = 13, .fmt = kDin3},
                  {.c = "precomes03", .leg = "R$ Mensal - 4 Maq", .larg = 14, .fmt = kDin3},
                  {.c = "precosemestral01", .leg = "R$ Semestral 10 %", .larg = 15, .fmt = kDin3},
                  {.c = "precoanual01", .leg = "R$ Anual 20 %", .larg = 15, .fmt = kDin3},
                  {.c = "recno", .vis = false},
                  {.c = "localsoftware", .vis = false},
                  {.c = "funcao", .vis = false},
                  {.c = "link", .leg = "Download versão atual", .larg = 450, .vis = false}}),
         {},
         "DrawModulo"},
        {"motivo",
         emOrdem({{.c = "descricao", .leg = "Motivo da Consulta [F3]", .larg = 40, .regra = R::UseF3},
                  {.c = "duracao", .leg = "Duração (Min)"},
                  {.c = "comissao", .leg = "Comissão % ", .fmt = kDin3},
                  {.c = "recno", .vis = false},
                  {.c = "simbolo", .vis = false}}),
         {},
         "DrawDental"},
        dental("orgaodt"),
        dental("outros"),
        descricao("pelstatus", R::PriMaiuscula),
        descricao("peltipo", R::PriMaiuscula),
        descricao("perfilbanconome", R::Nenhuma),
        {"perfilbancostr",
         emOrdem({{.c = "nomearquivo", .leg = "Arquivo [F3]", .larg = 15},
                  {.c = "pos", .leg = "Pos", .larg = 6},
                  {.c = "nome", .leg = "Nome Field", .larg = 20, .regra = R::PriMaiuscula},
                  {.c = "indice", .leg = "Indice", .larg = 40},
                  {.c = "chaveestrangeira", .leg = "Chave estrangeira", .larg = 40},
                  {.c = "tipo", .leg = "Tipo", .larg = 10, .regra = R::ExigePickup},
                  {.c = "tamanho", .leg = "Tamanho", .larg = 5, .al = A::Direita},
                  {.c = "desktop", .leg = "Desktop (S/N)", .larg = 1, .al = A::Centro},
                  {.c = "descricaoresumida", .leg = "Descrição resumida do campo", .larg = 50},
                  {.c = "recno", .vis = false},
                  {.c = "id_arquivo", .vis = false},
                  {.c = "descricaodetalhada", .vis = false}}),
         {{"recno", false, ftInteger, 0, false, false},
          {"id_arquivo", false, ftInteger, 0, false, false},
          {"pos", false, ftInteger, 0, false, false},
          {"nomearquivo", false, ftString, 30, true, false},
          {"nome", false, ftString, 70, false, false},
          {"tipo", false, ftString, 20, false, false},
          {"tamanho", false, ftString, 5, false, false},
          {"desktop", false, ftString, 1, false, false},
          {"descricaoresumida", false, ftString, 200, false, false},
          {"indice", false, ftString, 200, false, false},
          {"chaveestrangeira", false, ftString, 200, false, false},
          {"descricaodetalhada", false, ftMemo, 0, false, false}},
         "DrawPerfilBbancoStr"},
        descricao("perfilgrupo", R::Nenhuma),
        dental("periapic"),
        dental("periodonto"),
        {"petespecie",
         {{.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
          {.c = "codigo", .leg = "Código", .larg = 15},
          {.c = "recno", .vis = false}}},
        {"petexame",
         emOrdem({{.c = "descricao", .leg = "Descrição", .larg = 50, .regra = R::PriMaiuscula},
                  {.c = "recno", .vis = false},
                  {.c = "aplicacao", .vis = false},
                  {.c = "mascara", .vis = false}})},
        {"pethabitacao",
         emOrdem({{.c = "id_habitacao", .leg = "Id", .larg = 5, .ro = 1},
                  {.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
                  {.c = "recno", .vis = false}})},
        {"petlaboratorio",
         emOrdem({{.c = "id_laboratorio", .leg = "id", .ro = 1},
                  {.c = "descricao", .leg = "Nome do laboratório", .regra = R::PriMaiuscula},
                  {.c = "recno", .vis = false}})},
        {"petocorrencia",
         emOrdem({{.c = "codigo", .leg = "Código animal", .larg = 10, .ro = 1},
                  {.c = "operador", .leg = "Operador", .larg = 20, .ro = 1},
                  {.c = "data", .leg = "Data Lançamento", .larg = 10, .ro = 1, .al = A::Centro, .fmt = "dd/mm/yyyy"},
                  {.c = "hora", .leg = "Hora", .larg = 10, .ro = 1, .al = A::Centro, .fmt = "hh:mm"},
                  {.c = "recno", .vis = false},
                  {.c = "id_animal", .vis = false},
                  {.c = "ocorrencia", .vis = false}})},
        {"petpatologia",
         emOrdem({{.c = "codigo", .leg = "Código"},
                  {.c = "descricao", .leg = "Descrição", .larg = 40, .regra = R::PriMaiuscula},
                  {.c = "recno", .vis = false},
                  {.c = "observacao", .vis = false}})},
        {"petpelagem",
         {{.c = "descricao", .leg = "Descrição", .regra = R::FirstUpper},
          {.c = "codigo", .leg = "Código", .larg = 15},
          {.c = "recno", .vis = false}}},
        descricao("petsituacao", R::PriMaiuscula),
        {"procede",
         {{.c = "descricao", .leg = "Descrição", .larg = 40, .regra = R::PriMaiuscula},
          {.c = "valor", .leg = "Valor ", .orig = O::MoedaDepois, .fmt = kDin3},
          {.c = "recno", .vis = false},
          {.c = "simbolo", .vis = false}},
         {},
         "DrawDental"},
        descricao("projetotaborigem", R::FirstUpper),
        descricao("projetotabtipo", R::FirstUpper),
        descricao("sindicatoorgao", R::FirstUpper),
        {"sindicatotipocontribuicao", {{.c = "recno", .ro = 1}, {.c = "descricao", .leg = "Descrição"}}},
        {"sped1",
         emOrdem({{.c = "empresa", .leg = "Empresa"},
                  {.c = "mesano", .leg = "Mês / Ano", .mask = "99/9999"},
                  {.c = "per_apu_cred"},
                  {.c = "orig_cred"},
                  {.c = "cnpj_suc"},
                  {.c = "cod_cred"},
                  {.c = "vl_cred_apu", .fmt = kDin},
                  {.c = "vl_cred_ext_apu", .fmt = kDin},
                  {.c = "vl_tot_cred_apu", .fmt = kDin},
                  {.c = "vl_cred_desc_pa_ant", .fmt = kDin},
                  {.c = "vl_cred_per_pa_ant", .fmt = kDin},
                  {.c = "vl_cred_dcomp_pa_ant", .fmt = kDin},
                  {.c = "sd_cred_disp_efd", .fmt = kDin},
                  {.c = "vl_cred_desc_efd", .fmt = kDin},
                  {.c = "vl_cred_per_efd", .fmt = kDin},
                  {.c = "vl_cred_dcomp_efd", .fmt = kDin},
                  {.c = "vl_cred_trans", .fmt = kDin},
                  {.c = "vl_cred_out", .fmt = kDin},
                  {.c = "sld_cred_fim", .fmt = kDin},
                  {.c = "recno", .vis = false}})},
        {"spedf100",
         {{.c = "empresa", .leg = "Empresa", .pos = 0},
          {.c = "dt_oper",
           .leg = "Data Operação",
           .pos = 1,
           .al = A::Centro,
           .fmt = "dd/mm/yyyy",
           .mask = "99/99/9999"},
          {.c = "ind_orig_cred", .leg = "Ind Origem crédito", .pos = 2},
          {.c = "cod_item", .leg = "Código ítem", .pos = 3},
          {.c = "cod_part", .pos = 4},
          {.c = "vl_oper", .pos = 5, .fmt = kDin},
          {.c = "cst_pis", .pos = 6},
          {.c = "vl_bc_pis", .pos = 6, .fmt = kDin},
          {.c = "aliq_pis", .pos = 7},
          {.c = "vl_pis", .pos = 8, .fmt = kDin},
          {.c = "cst_cofins", .pos = 9},
          {.c = "vl_bc_cofins", .pos = 10, .fmt = kDin},
          {.c = "aliq_cofins", .pos = 11, .fmt = kDin},
          {.c = "vl_cofins", .pos = 12, .fmt = kDin},
          {.c = "nat_bc_cred", .pos = 13},
          {.c = "cod_cta", .pos = 14},
          {.c = "cod_ccus", .pos = 15},
          {.c = "recno", .vis = false},
          {.c = "desc_doc_oper", .vis = false}}},
        {"spedf120",
         emOrdem(bemImobilizado({{.c = "vl_oper_dep", .fmt = kDin}, {.c = "parc_oper_nao_bc_cred", .fmt = kDin}}))},
        {"spedf130",
         emOrdem(bemImobilizado(
             {{.c = "parc_oper_nao_bc_cred", .fmt = kDin}, {.c = "vl_bc_cred", .fmt = kDin}, {.c = "ind_nr_parc"}}))},
        // vl_bc_ret and vl_ret are placed at 5 before the columns 3 to 9, which
        // push them back to the end.
        {"spedf600",
         {{.c = "empresa", .leg = "Empresa", .pos = 0},
          {.c = "dt_ret",
           .leg = "Data Operação",
           .pos = 1,
           .al = A::Centro,
           .fmt = "dd/mm/yyyy",
           .mask = "99/99/9999"},
          {.c = "ind_nat_ret", .pos = 2},
          {.c = "vl_bc_ret", .pos = 5, .fmt = kDin},
          {.c = "vl_ret", .pos = 5, .fmt = kDin},
          {.c = "cod_rec", .pos = 3},
          {.c = "ind_nat_rec", .pos = 4},
          {.c = "cnpj", .pos = 5},
          {.c = "vl_ret_pis", .pos = 6, .fmt = kDin},
          {.c = "vl_ret_cofins", .pos = 7, .fmt = kDin},
          {.c = "ind_dec", .pos = 8},
          {.c = "recno", .vis = false}}},
        {"spedf700",
         emOrdem({{.c = "empresa", .leg = "Empresa"},
                  {.c = "mesano", .leg = "Mês / Ano", .mask = "99/9999"},
                  {.c = "ind_ori_ded", .leg = "Ind origem dedução"},
                  {.c = "ind_nat_ded", .leg = "Ind natureza dedução"},
                  {.c = "vl_ded_pis", .leg = "R$ dedução Pis", .fmt = "#,##0.0000"},
                  {.c = "vl_ded_cofins", .leg = "R$ dedução Cofins", .fmt = "#,##0.0000"},
                  {.c = "vl_bc_oper", .leg = "R$ Base calculo operação", .fmt = "#,##0.0000"},
                  {.c = "cnpj", .leg = "CNPJ"},
                  {.c = "inf_comp", .leg = "Informação complementar", .larg = 40},
                  {.c = "recno", .vis = false}})},
        // vl_cred_pis and vl_cred_cofins both go to 6, per_cred_cis to 7.
        {"spedf800",
         {{.c = "empresa", .leg = "Empresa", .pos = 0},
          {.c = "dt_even", .leg = "Data", .pos = 1, .al = A::Centro, .fmt = "dd/mm/yyyy", .mask = "99/99/9999"},
          {.c = "ind_nat_even", .leg = "Ind natureza evento", .pos = 2},
          {.c = "pa_cont_cred", .pos = 3, .mask = "99/9999"},
          {.c = "cnpj_suced", .pos = 4},
          {.c = "cod_cred", .pos = 5},
          {.c = "vl_cred_pis", .leg = "R$ Credito Pis", .pos = 6, .fmt = kDin},
          {.c = "vl_cred_cofins", .leg = "R$ Credito Cofins", .pos = 6, .fmt = kDin},
          {.c = "per_cred_cis", .pos = 7, .fmt = kDin},
          {.c = "recno", .vis = false}}},
        descricao("tipooculos", R::FirstUpper, "tipooculos", "Tipo de Óculos"),
        {"versao",
         emOrdem({{.c = "versao", .leg = "Versão", .larg = 5, .al = A::Centro},
                  {.c = "versaocompleta", .leg = "Versão Completa", .larg = 15, .al = A::Centro},
                  {.c = "nomeresumido", .leg = "Nome Resumido", .larg = 15, .regra = R::Maiusculas},
                  {.c = "dataprimeiraversao", .leg = "Data Lançamento", .larg = 18, .al = A::Centro, .fmt = "dd/mm/yyyy"},
                  {.c = "dataversaoatual",
                   .leg = "Data Versão Atual",
                   .larg = 20,
                   .al = A::Centro,
                   .fmt = "dd/mm/yyyy hh:mm"},
                  {.c = "recno", .vis = false},
                  {.c = "so", .vis = false},
                  {.c = "local", .vis = false},
                  {.c = "exibir", .vis = false},
                  {.c = "link", .leg = "Link para download", .larg = 400, .vis = false},
                  {.c = "descricao", .vis = false}})},
        {"videoaula",
         emOrdem({{.c = "id_videoaula", .leg = "Nome de busca da aula", .larg = 20},
                  {.c = "titulo", .larg = 50, .regra = R::Maiusculas},
                  {.c = "tipo", .leg = "1-halvani 2-web 3-desktop", .larg = 30, .al = A::Centro},
                  {.c = "localweb", .leg = "Lacalização net", .larg = 70},
                  {.c = "recno", .vis = false},
                  {.c = "resumo", .vis = false}})},
        // The hosting's name stands in hospedagem, the table's only name column.
        descricao("webhospedagem", R::Nenhuma, "hospedagem", "Nome"),
        descricao("webtipo", R::Nenhuma),
    };
    // The twelve title lists share one entry.
    for (int i = 1; i <= 12; ++i) {
      // Static, because the entries store the pointer to their key and not the text: an ordinary
      // local array would be gone after the iteration and leave twelve keys pointing nowhere. One
      // row for each key, since a single shared row would end up holding the last name for all of
      // them.
      static char nomes[12][9];
      // For i = 1 this writes "titulo01" into row 0, for i = 12 "titulo12" into row 11. Each name
      // has eight characters, and the ninth byte of the row is for the terminating zero, so the
      // width fits two digits exactly. More than 99 lists, or a longer prefix, would need wider
      // rows and not just more of them.
      std::snprintf(nomes[i - 1], sizeof nomes[i - 1], "titulo%02d", i);
      // The row must be filled before this call, although only its address is stored: later
      // lookups read the text through that address.
      v.push_back(descricao(nomes[i - 1], R::FirstUpper));
    }
    // Handing the vector over leaves the keys valid, because they point to literals or to the
    // static rows above and not into the vector itself.
    return v;
  }();
  return e;
}

// Finds the entry of a key, or null if there is none. The pointer leads into the static lists, so
// the caller neither owns nor frees it and may keep it for as long as the program runs. The search
// is a plain walk over the entries, done once for each conversion.
const Entrada* entradaDe(const QString& Tabela) {
  // The general list is searched before the trade modules' list. Should a key stand in both, or
  // twice in one, the first entry met is used and the other has no effect, so a new key must be
  // checked against both lists.
  for (const auto* lista : {&entradas(), &entradasRamos()})
    for (const Entrada& e : *lista)
      if (Tabela == QLatin1String(e.tabela)) return &e;
  // An unknown key ends here, and so does a known one written in another case: "BANCO" does not
  // find "banco".
  return nullptr;
}

// Turns the entries' optional texts into strings: null becomes a null QString, whose isEmpty is
// true, and this is what the later steps test to leave a property alone. The decoding is UTF-8
// because the captions have accents; with Latin-1 "Descrição" would come out garbled.
QString texto(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

// Builds a column's caption from its text and the context. An empty result is allowed and means
// that the field keeps its own label.
QString legenda(const Col& c, const ContextoCatalogo& x) {
  switch (c.orig) {
    // The symbol goes in front with no separator added. With R$ as the symbol, the text "
    // Paralelo" in dolar gives "R$ Paralelo", where the leading blank of the entry does the
    // separating.
    case O::Moeda:
      return x.SimboloMoeda + texto(c.leg);
    // The other way round, with the blank at the end of the text: "Valor " in procede gives "Valor
    // R$" under the same symbol.
    case O::MoedaDepois:
      return texto(c.leg) + x.SimboloMoeda;
    // The three price captions are whatever the configuration calls these prices. The entry's own
    // text is ignored for them. If the configured name is empty the caption is too, and the
    // field's label stays.
    case O::PrecoVenda:
      return x.NomePrecoVenda;
    case O::PrecoPromocao:
      return x.NomePrecoPromocao;
    case O::PrecoRevenda:
      return x.NomePrecoRevenda;
    // Listed instead of a default branch, so that a compiler with switch warnings on can point out
    // a source added to the enum without a case here.
    case O::Texto:
      break;
  }
  return texto(c.leg);
}

// True for either of two exact module names. The comparison regards case and takes the whole name,
// so a name that merely contains one of them does not count. It reads NomeModulo alone, which has
// to be filled in before the call.
bool moduloProducao(const ContextoCatalogo& x) {
  return x.NomeModulo == u"PRODUCAO" || x.NomeModulo == u"KELVOR HALVANI PRODUCAO";
}

// Position of a name in a list, ignoring case, or -1. With duplicates the first one is given.
// OrdemDasColunas uses it to find the column to move, and ColunasAusentes to test presence, so
// both treat the spelling of a column alike.
int indice(const QStringList& Colunas, const QString& Nome) {
  for (int i = 0; i < Colunas.size(); ++i)
    if (Colunas[i].compare(Nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

// Takes a snapshot of what the captions and the length option depend on. The currency symbol and
// the price names come from the program's globals, while the module and the network connection
// come from the session that was passed in. A context kept for later does not follow changes made
// after this call; it has to be taken again.
ContextoCatalogo ContextoCatalogo::DaSessao(const SessaoPrograma& Sessao) {
  ContextoCatalogo c;
  // The leading colons are needed: inside this static member function the bare name would mean the
  // member of the same name, which cannot be used without an object.
  c.SimboloMoeda = ::SimboloMoeda;
  c.NomePrecoVenda = ::NomePrecoVenda;
  c.NomePrecoPromocao = ::NomePrecoPromocao;
  c.NomePrecoRevenda = ::NomePrecoRevenda;
  // Has to be set before the length option below, because moduloProducao reads it from this very
  // context; with the name still empty the option would come out false in the production module
  // too.
  c.NomeModulo = Sessao.Modulo;
  // The length option counts only in the production module.
  c.ProducaoComprimento =
      moduloProducao(c) && ConfigRedeAtiva(QStringLiteral("producaoprodutoscomprimento"), QString(), Sessao.Rede);
  return c;
}

// Converts the static entry into the public form, with the texts decoded and the context applied.
// It returns an empty optional for a key without an entry, which the caller has to test before
// use. The result is a full copy: changing it does not touch the catalogue, and the next call
// converts again with the context it is given.
std::optional<EntradaCatalogo> EntradaDoCatalogo(const QString& Tabela, const ContextoCatalogo& Contexto) {
  const Entrada* e = entradaDe(Tabela);
  if (!e) return std::nullopt;
  EntradaCatalogo r;
  // The key as the caller gave it, which equals the entry's own since the search compares exactly.
  // It is the name that appears in the log when a column is missing.
  r.Tabela = Tabela;
  r.Pintor = texto(e->pintor);
  // The module is tested again and not taken from the flag alone, because a context can also be
  // filled in by hand. One with the flag set but another module does not show the length columns.
  const bool comprimento = moduloProducao(Contexto) && Contexto.ProducaoComprimento;
  // The columns keep the sequence of the entry. It must not be sorted or grouped here, since
  // OrdemDasColunas replays the moves in exactly this order.
  for (const Col& c : e->cols) {
    ColunaCatalogo k;
    k.Coluna = texto(c.c);
    k.Detalhe = c.det;
    k.Legenda = legenda(c, Contexto);
    k.Largura = c.larg;
    k.Posicao = c.pos;
    // In kitprima, Altura and Largura become visible with the option and hidden without it. Their
    // places 4 and 5 are handed on in both cases, so precocusto is still moved to 6 behind them
    // and the order of the detail does not depend on the option.
    k.Visivel = c.prod ? comprimento : c.vis;
    // The optional stays empty for -1, so that "do not touch" survives the conversion: 1 becomes
    // true and 0 becomes false, and both are later written to the field. Assigning without this
    // test would make every unmarked field editable.
    if (c.ro >= 0) k.SomenteLeitura = c.ro == 1;
    k.Alinhamento = c.al;
    k.Formato = texto(c.fmt);
    k.Mascara = texto(c.mask);
    // Still just the rule's identifier. It becomes a handler when the entry is applied, where the
    // module that has the rules is known.
    k.Regra = c.regra;
    k.Validacao = texto(c.val);
    k.Mudanca = texto(c.mud);
    r.Colunas.push_back(k);
  }
  // The values are passed by position and rely on the member order of CampoCatalogo. Detalhe,
  // Calculado and SomenteLeitura are of the same kind, so a change of order in either struct can
  // go through the compiler unnoticed and has to be made in both.
  for (const Campo& c : e->campos) r.Campos.push_back({texto(c.n), c.det, c.t, c.sz, c.calc, c.ro});
  return r;
}

namespace {

// A column known by its place in a query and not by its name. Used for layouts where the captions
// are fixed but the names of the result's columns are taken from the query as it runs.
struct ColunaPosicional {
  const char* leg;
  int larg;
  const char* fmt;
  // Two states, unlike the ro of Col: true makes the field read-only, false leaves it as the
  // dataset gives it and does not force it editable.
  bool ro;
};

// Pairs the captions in L with the query's columns, first with first. What a column is called does
// not matter, so the select list has to keep the order of L: two columns exchanged in the query
// would get each other's caption, width and format. Visibility, rule and position are not set and
// keep the defaults of ColunaCatalogo.
EntradaCatalogo porPosicao(const char* Chave, const QStringList& Colunas, std::initializer_list<ColunaPosicional> L) {
  EntradaCatalogo r;
  r.Tabela = QString::fromLatin1(Chave);
  int i = 0;
  // i runs along the query's columns in step with the layout. It grows where the name is taken, so
  // each round uses one caption and one column.
  for (const ColunaPosicional& c : L) {
    // A query with fewer columns than the layout gets entries for those it has: with four columns,
    // E520 yields Recno, EMPRESA, Registro and Data and stops. Without this test the next access
    // would run past the end of the list. In the opposite case the query's surplus columns get no
    // entry and keep their own look.
    if (i >= Colunas.size()) break;
    ColunaCatalogo k;
    // Taken from the query, so the entry is bound to finding its field when it is applied to that
    // query's dataset, whatever alias the column carries.
    k.Coluna = Colunas[i++];
    k.Legenda = texto(c.leg);
    k.Largura = c.larg;
    k.Formato = texto(c.fmt);
    // Guards the columns marked true, Recno and Registro in each of the four layouts, against
    // being typed over.
    if (c.ro) k.SomenteLeitura = true;
    r.Colunas.push_back(k);
  }
  return r;
}

}  // namespace

// Recognises the register from the text of the query itself and returns the layout for it. The
// marker is searched as written, bars and capitals included. An empty optional means that the
// query is neither of the two, and the caller has to test for it.
std::optional<EntradaCatalogo> LayoutSpedIpi(const QString& Sql, const QStringList& Colunas) {
  // Eleven captions: the four leading columns, then seven amounts in the order in which the query
  // selects them. This test comes first, so a text that holds both markers is treated as E520.
  if (Sql.contains(u"|E520|"))
    return porPosicao("E520", Colunas,
                      {{"Recno", 10, nullptr, true},
                       {"EMPRESA [F3]", 16, nullptr, false},
                       {"Registro", 16, nullptr, true},
                       {"Data", 12, "dd/mm/yyyy", false},
                       {"VL_SD_ANT_IPI", 12, kDin, false},
                       {"VL_DEB_IPI", 12, kDin, false},
                       {"VL_CRED_IPI", 12, kDin, false},
                       {"VL_OD_IPI", 12, kDin, false},
                       {"VL_OC_IPI", 12, kDin, false},
                       {"VL_SC_IPI", 12, kDin, false},
                       {"VL_SD_IPI", 12, kDin, false}});
  // Ten captions with the same first four. Here just one column, VL_AJ, is an amount; the digits
  // in brackets in IND_AJ and IND_DOC are part of the caption, shown to the user as the values to
  // type, and nothing here enforces them.
  if (Sql.contains(u"|E530|"))
    return porPosicao("E530", Colunas,
                      {{"Recno", 10, nullptr, true},
                       {"EMPRESA [F3]", 16, nullptr, false},
                       {"Registro", 16, nullptr, true},
                       {"Data", 12, "dd/mm/yyyy", false},
                       {"IND_AJ(0,1)", 16, nullptr, false},
                       {"VL_AJ", 12, kDin, false},
                       {"COD_AJ", 12, nullptr, false},
                       {"IND_DOC(0,1,2,9)", 16, nullptr, false},
                       {"NUM_DOC", 20, nullptr, false},
                       {"DESCR_AJ", 20, nullptr, false}});
  return std::nullopt;
}

// The counterpart for the registers 1200 and 1210, told apart by the filter in the query instead
// of a marker between bars. The result is used like that of LayoutSpedIpi, empty when neither
// filter is found.
std::optional<EntradaCatalogo> LayoutSped1200(const QString& Sql, const QStringList& Colunas) {
  // Line breaks, tabs and runs of blanks each become a single blank, and the ends are trimmed.
  // Blanks are not removed altogether, so the filter still has to be written without any around
  // the equals sign to be found below.
  const QString s = Sql.simplified();
  // The comparison includes case and quotes: registro='1200' matches, REGISTRO='1200' does not.
  // Ten captions follow, of which the last five are amounts.
  if (s.contains(u"registro='1200'"))
    return porPosicao("1200", Colunas,
                      {{"Recno", 10, nullptr, true},
                       {"EMPRESA [F3]", 16, nullptr, false},
                       {"Registro", 16, nullptr, true},
                       {"Data", 12, "dd/mm/yyyy", false},
                       {"COD_AJ_APUR", 12, nullptr, false},
                       {"SLD_CRED", 12, kDin, false},
                       {"CRED_APR", 12, kDin, false},
                       {"CRED_RECEB", 12, kDin, false},
                       {"CRED_UTIL", 12, kDin, false},
                       {"SLD_CRED_FIM", 12, kDin, false}});
  // Reached when the filter for 1200 is absent. Seven captions: the leading four, two plain
  // columns and one amount.
  if (s.contains(u"registro='1210'"))
    return porPosicao("1210", Colunas,
                      {{"Recno", 10, nullptr, true},
                       {"EMPRESA [F3]", 16, nullptr, false},
                       {"Registro", 16, nullptr, true},
                       {"Data", 12, "dd/mm/yyyy", false},
                       {"TIPO_UTIL", 12, nullptr, false},
                       {"NR_DOC", 12, nullptr, false},
                       {"VL_CRED_UTIL", 12, kDin, false}});
  return std::nullopt;
}

// The keys of both lists in the order in which entradaDe searches them, the twelve title lists at
// the very end. A key that stood in two entries would appear twice, which makes this list fit for
// finding such duplicates. The keys are plain ASCII, so reading them as Latin-1 loses nothing.
QStringList TabelasDoCatalogo() {
  QStringList r;
  for (const auto* lista : {&entradas(), &entradasRamos()})
    for (const Entrada& e : *lista) r << QString::fromLatin1(e.tabela);
  return r;
}

// Replays the moves of an entry on a list of names and returns the order that results. Colunas is
// the order the dataset starts with; every name in it is in the result too, with its own spelling.
// The starting order matters for the columns that are not moved, which keep their order among
// themselves.
QStringList OrdemDasColunas(const QStringList& Colunas, const std::vector<ColunaCatalogo>& Ajustes, bool Detalhe) {
  QStringList r = Colunas;
  // One move after another, each on the result of the one before. In spedf800 vl_cred_pis goes to
  // 6, then vl_cred_cofins goes to 6 and pushes it to 7, then per_cred_cis goes to 7 and pushes it
  // to 8. The three end as vl_cred_cofins, per_cred_cis, vl_cred_pis, which is not the order
  // listed.
  for (const ColunaCatalogo& c : Ajustes) {
    // Hidden columns are not skipped as such: one that has a position is moved like any other, as
    // codigofiscal and tipotributo in tributo are.
    if (c.Detalhe != Detalhe || c.Posicao < 0) continue;
    const int i = indice(r, c.Coluna);
    // A column that the dataset lacks is passed over and its index is not closed up. The next one
    // still goes to the number it names, with some other column left in the gap.
    if (i < 0) continue;
    // Removing first is part of the rule: the target index counts the columns without the one
    // being moved. The name is kept as the dataset spells it, not as the entry does.
    const QString nome = r.takeAt(i);
    // The limit is read after the removal. In a list of three a column sent to 9 finds two left
    // and is inserted at 2, the end; without the limit the index would lie outside the list. The
    // type is named because the position and the size are integers of different widths, which
    // std::min would not accept together.
    r.insert(std::min<qsizetype>(c.Posicao, r.size()), nome);
  }
  return r;
}

// Computes what each column ends up as, without touching a dataset: the order first, then the
// entry's settings laid over the defaults. Its conditions mirror those of AplicaCamposCatalogo, so
// a setting treated differently there has to be changed here too. Rule, validation and change
// names are not part of the result.
std::vector<ColunaFinal> ColunasFinais(const QStringList& Colunas, const EntradaCatalogo& Entrada, bool Detalhe) {
  std::vector<ColunaFinal> r;
  const QStringList ordem = OrdemDasColunas(Colunas, Entrada.Colunas, Detalhe);
  // Posicao is the index in the whole order, hidden columns counted, so the visible columns can
  // have gaps between their numbers.
  for (int i = 0; i < ordem.size(); ++i) {
    ColunaFinal f;
    f.Coluna = ordem[i];
    f.Posicao = i;
    // The column's own name is the caption until an entry gives another. A column without any
    // entry leaves the loop with this caption and the defaults of ColunaFinal.
    f.Legenda = ordem[i];
    // The search does not stop at the first match. If an entry listed a column twice for the same
    // side, the settings would add up, and the later line would win where both set something.
    for (const ColunaCatalogo& c : Entrada.Colunas) {
      // The side is compared as well as the name: for codigo in estoquepreco the main line hides
      // it and the detail line captions it, and without this test the two would mix.
      if (c.Detalhe != Detalhe || c.Coluna.compare(ordem[i], Qt::CaseInsensitive) != 0) continue;
      // Here and in the lines below, a setting that says nothing must not wipe out the default, so
      // an empty text or a zero width is skipped.
      if (!c.Legenda.isEmpty()) f.Legenda = c.Legenda;
      if (c.Largura > 0) f.Largura = c.Largura;
      if (!c.Mascara.isEmpty()) f.Mascara = c.Mascara;
      if (!c.Formato.isEmpty()) f.Formato = c.Formato;
      // Tests whether the optional holds a value, and not whether that value is true: an explicit
      // false gets through and overrides the default, as for mesanumero in mesas.
      if (c.SomenteLeitura) f.SomenteLeitura = *c.SomenteLeitura;
      if (c.Alinhamento != AlinhamentoColuna::Padrao) f.Alinhamento = c.Alinhamento;
      // Copied without a condition, in contrast to the lines above, because an entry line has a
      // visibility whether it names one or not.
      f.Visivel = c.Visivel;
    }
    r.push_back(f);
  }
  return r;
}

// The columns that an entry names but Colunas does not contain, for one side, in the order of the
// entry. Fields declared in Campos are not taken into account: a calculated column that has not
// been created yet is reported like any other. The second search, in the result itself, keeps a
// column listed twice from being reported twice.
QStringList ColunasAusentes(const QStringList& Colunas, const EntradaCatalogo& Entrada, bool Detalhe) {
  QStringList r;
  for (const ColunaCatalogo& c : Entrada.Colunas)
    if (c.Detalhe == Detalhe && indice(Colunas, c.Coluna) < 0 && indice(r, c.Coluna) < 0) r << c.Coluna;
  return r;
}

// ---- Applying to a dataset

bool CriaCamposCatalogo(TDataSet* Dados, const EntradaCatalogo& Entrada, bool Detalhe) {
  // Adds to the dataset the entry's declared fields that it lacks, for one side, and tells whether
  // at least one was added. It is meant to run before AplicaCamposCatalogo, which can set
  // properties only on fields that exist. A second call with the same entry finds the fields in
  // place, adds none and returns false. Dados must not be null.
  bool criou = false;
  for (const CampoCatalogo& c : Entrada.Campos) {
    // An existing field is left entirely as it is, read-only flag included, so fields the dataset
    // already has take precedence over the declaration.
    if (c.Detalhe != Detalhe || Dados->FindField(c.Nome)) continue;
    // Calculated fields need their own kind because the table has no column behind them:
    // descricaovirtual in kitprima, created as a data field, would be looked for in the query's
    // result.
    TField* f = Dados->AddField(c.Nome, c.Tipo, c.Tamanho, c.Calculado ? fkCalculated : fkData);
    // False is not written, so a new field keeps the default that AddField gave it.
    // qtderelacionada and unidade in codorigfornec are the fields declared read-only.
    if (c.SomenteLeitura) f->SetReadOnly(true);
    criou = true;
  }
  return criou;
}

namespace {

// The quantity of a kit's raw material: only above zero (the refusal begins with
// the module's session's user).
void quantidadeKit(const QString& Apelido, TField* Campo, const QString& Texto) {
  // Handles the text typed into the quantity and either stores a number above zero or shows a
  // message and leaves the field as it was. There are two refusals: one for text that does not
  // read as an allowed number, with the reason worded from the reading, and one for a blank text,
  // zero or a negative number. On success the line's cost may change along with the quantity.
  LimitesNumero limites;
  limites.Casas = 4;
  limites.Negativo = true;  // a negative quantity gets the quantity's own refusal below
  const NumeroDigitado n = LeNumeroDigitado(Texto, limites);
  // Text that is there but was not accepted, such as letters. A blank text is kept out of this
  // branch, because there is no number to explain; it goes on to the refusal at the end.
  if (!Texto.trimmed().isEmpty() && !n.Valido) {
    MostraMensagem(TextoNumeroRecusado(Apelido, Campo->DisplayLabel(), n), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    // Leaves without writing, so the field still has its previous quantity and the cost is
    // untouched.
    return;
  }
  // Zero is a valid number to the reader but not a quantity, hence the second condition. After
  // this branch what remains is blank, zero or negative.
  if (n.Valido && n.Valor > 0) {
    // A line's own cost is that of its quantity (as the cost updates store it
    // and the kit's cost sums it): a new quantity takes the line's cost along,
    // at the same cost a unit, where the cost of the old quantity stayed.
    const double antes = Campo->AsFloat();
    // Needed from the same row, so it is looked up in the field's own dataset. A field without a
    // dataset, or a dataset without this column, gives null, and then the quantity is stored
    // alone.
    TField* custo = Campo->DataSet() ? Campo->DataSet()->FindField(QStringLiteral("precocusto")) : nullptr;
    // The old quantity was read above and has to be: read after this line it would equal the new
    // one, and the cost would never be scaled.
    Campo->SetAsFloat(n.Valor);
    // Scales the cost by new over old: 2 units at a cost of 10 changed to 3 give 10 * 3 / 2 = 15,
    // the same 5 a unit. An old quantity of zero is excluded because it is the divisor, and a cost
    // of zero or less has nothing to scale. An unchanged quantity is left out so that the rounding
    // does not alter a cost that should stay. A calculated cost is not written, as its value is
    // computed.
    if (custo && !custo->Calculated() && antes > 0 && custo->AsFloat() > 0 && n.Valor != antes)
      custo->SetAsFloat(ArredondaQuatroCasas(custo->AsFloat() * n.Valor / antes));
    return;
  }
  // The last refusal, also without any change to the field. The user's name was fixed when the
  // handler was made and not when the message appears.
  MostraMensagem(Apelido + QStringLiteral(" quantidade tem que ser maior que zero !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Turns a rule's identifier into the handler for OnSetText. Most rules are member functions of the
// module, so the switch picks one and the lambda at the end calls it on m. Two cases return early:
// no rule gives an empty handler, and the kit quantity has a function of its own that works
// without a module.
TFieldSetTextEvent regra(TTabela* m, RegraTexto r) {
  using H = void (TTabela::*)(TField*, const QString&);
  // Stays null unless a case sets it, and the final lambda calls through it without a test. A rule
  // added to RegraTexto therefore needs a case here, either setting h or returning.
  H h = nullptr;
  switch (r) {
    case RegraTexto::Nenhuma:
      return nullptr;
    // The user's name is copied into the handler at this moment, so the handler does not need the
    // module afterwards and goes on naming this user. Without a module the name is empty, but the
    // check on the quantity works the same.
    case RegraTexto::AuxGenkitPrimaqtdeSetText: {
      const QString apelido = m ? m->Sessao().Apelido() : QString();
      return [apelido](TField* f, const QString& t) { quantidadeKit(apelido, f, t); };
    }
    // From here on each case only selects the module's function. What the rule does to the text,
    // and whether it refuses it, is decided there.
    case RegraTexto::Maiusculas:
      h = &TTabela::Maiusculas;
      break;
    case RegraTexto::PriMaiuscula:
      h = &TTabela::PriMaiuscula;
      break;
    case RegraTexto::FirstUpper:
      h = &TTabela::FirstUpper;
      break;
    case RegraTexto::BrancoNao:
      h = &TTabela::BrancoNao;
      break;
    case RegraTexto::ExigePickup:
      h = &TTabela::ExigePickup;
      break;
    case RegraTexto::UseF3:
      h = &TTabela::UseF3;
      break;
    case RegraTexto::DataValida:
      h = &TTabela::DataValida;
      break;
    case RegraTexto::DataHoraValida:
      h = &TTabela::DataHoraValida;
      break;
    case RegraTexto::SemApostrofo:
      h = &TTabela::SemApostrofo;
      break;
    // A rule for one column, Nome in bomba, whereas the cases above serve columns of many tables.
    // It fits the same pattern because its signature is the same.
    case RegraTexto::BombanomeSetText:
      h = &TTabela::BombanomeSetText;
      break;
  }
  // Without a module there is no object to call the function on, so the field gets an empty
  // handler instead of one that would fail at the first key typed.
  if (!m) return nullptr;
  // Keeps the bare pointer to the module and does not extend its life: the module has to exist for
  // as long as a field can still call this handler.
  return [m, h](TField* f, const QString& t) { (m->*h)(f, t); };
}

}  // namespace

// Puts an entry on the fields of a dataset, for one side, and returns the column order that
// results. The order is only returned: the fields are not moved here, so the caller has to apply
// it. Modulo may be null, in which case the rules that need it become empty handlers and no
// validators are linked. Dados must not be null.
QStringList AplicaCamposCatalogo(TDataSet* Dados, TTabela* Modulo, const EntradaCatalogo& Entrada, bool Detalhe) {
  // Read once and used both for the report of missing columns and for the order. That holds
  // because nothing below adds, removes or renames a field.
  const QStringList nomes = Dados->FieldNames();
  // A column the dataset lacks is logged and the work goes on, so an older table layout still gets
  // the rest of its entry. The log gets a line for each missing column at each call.
  for (const QString& c : ColunasAusentes(nomes, Entrada, Detalhe))
    GravaLog(QStringLiteral("Catálogo de colunas"),
             QStringLiteral("A tabela %1 não tem a coluna %2").arg(Entrada.Tabela, c));
  // The sequence has no effect on these properties as long as a column is listed once for a side;
  // it matters for the order worked out at the end.
  for (const ColunaCatalogo& c : Entrada.Colunas) {
    if (c.Detalhe != Detalhe) continue;
    TField* f = Dados->FindField(c.Coluna);
    // The missing column was already reported above, so it is dropped here without another word.
    if (!f) continue;
    // The conditions from here on keep what the field has when the entry is silent. Calling the
    // setters with empty values would erase labels, formats and masks that came with the dataset.
    if (!c.Legenda.isEmpty()) f->SetDisplayLabel(c.Legenda);
    if (c.Largura > 0) f->SetDisplayWidth(c.Largura);
    // Called for every listed column, so a listed field is shown again if something had hidden it
    // and the entry does not say otherwise.
    f->SetVisible(c.Visivel);
    // Overrides the read-only flag that CriaCamposCatalogo may have set when creating the field,
    // in either direction, if the entry has an opinion.
    if (c.SomenteLeitura) f->SetReadOnly(*c.SomenteLeitura);
    // The default alignment leads to no call. Two separate tests are enough, since a column has
    // one alignment and cannot meet both.
    if (c.Alinhamento == AlinhamentoColuna::Centro) f->SetAlignment(taCenter);
    if (c.Alinhamento == AlinhamentoColuna::Direita) f->SetAlignment(taRightJustify);
    if (!c.Formato.isEmpty()) f->SetDisplayFormat(c.Formato);
    if (!c.Mascara.isEmpty()) f->SetEditMask(c.Mascara);
    // Replaces a handler that was on the field before, and with a null module most rules replace
    // it by an empty one. A column without a rule keeps its handler.
    if (c.Regra != RegraTexto::Nenhuma) f->OnSetText = regra(Modulo, c.Regra);
  }
  // The validations and change rules the entries name are the data module's own.
  if (Modulo && !Detalhe && Dados == &Modulo->TabGen) Modulo->LigaValidadores();
  // Worked out from the names the dataset really has, so columns missing from the table do not
  // appear in the result and columns unknown to the entry do.
  return OrdemDasColunas(nomes, Entrada.Colunas, Detalhe);
}
