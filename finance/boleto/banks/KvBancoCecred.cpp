/*
 * Writes and reads the collection files of bank 085 in CNAB 400 and CNAB 240, and builds the own
 * number, bar code and beneficiary code printed on a boleto. The own number joins account and
 * title number in 17 digits, and that same string feeds its check digit, the bar code and both
 * remittances. In CNAB 240 the header must come first, because it resets the counters that each
 * title raises and the trailer writes. In CNAB 400 the length of the list of records gives the
 * sequence numbers. Both readers check the header before they replace the list of titles, and turn
 * codes into kinds through the tables of the layout in force.
 */
#include "finance/boleto/banks/KvBancoCecred.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes by layout, then the codes both layouts share.
const cnab::CodigoTipo kRetornoCecred240[] = {
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {7, toRetornoConfirmacaoRecebimentoInstrucaoDesconto},
    {8, toRetornoConfirmacaoRecebimentoCancelamentoDesconto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {42, toRetornoAlteracaoNomeSacado},
    {46, toRetornoEstornoSustacaoProtesto},
};
// The same number can mean different things in the two layouts: 7 confirms a discount instruction
// in CNAB 240 and is a settlement here. The layout must be set before a return is read, or its
// codes are taken from the wrong table.
const cnab::CodigoTipo kRetornoCecred400[] = {
    {3, toRetornoComandoRecusado},
    {7, toRetornoLiquidacaoConta},
    {8, toRetornoLiquidacaoSaldo},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora},
    {21, toRetornoAlteracaoNomeSacado},
    {22, toRetornoAlteracaoEnderecoSacado},
    {24, toRetornoSustarProtesto},
    {25, toRetornoDispensarJuros},
    {26, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoConcederDesconto},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};
// No code of this table appears in either layout's own table, so a number is found in one place
// only. Keep it so when adding a row: a code that differs between the layouts belongs in both
// tables above, not here.
const cnab::CodigoTipo kRetornoCecredComum[] = {
    {2, toRetornoEntradaConfirmada},
    {6, toRetornoLiquidacaoNormal},
    {9, toRetornoBaixa},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {23, toRetornoEntradaTituloCartorio},
};

// Has one row for each code of kRetornoCecred240. The two tables must grow together, since a kind
// without a text here is described by an empty string.
const cnab::TextoCodigo kTextosCecred240[] = {
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Transferência de Carteira/Entrada"},
    {5, u"05-Transferência de Carteira/Baixa"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {20, u"20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28-Débito de Tarifas/Custas"},
    {30, u"30-Alteração de Dados Rejeitada"},
    {42, u"42-Confirmação da Alteração dos dados do Sacado"},
    {46, u"46-Instrução para Cancelar Protesto Confirmada"},
};
// Follows kRetornoCecred400 code by code. The number in front is part of the text, so it must be
// changed together with the key.
const cnab::TextoCodigo kTextosCecred400[] = {
    {3, u"03-Comando Recusado"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {10, u"10-Baixa Solicitada"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Confirmação de Alteração de Juros de Mora"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {26, u"26-Alteração do Número do Título dado pelo Cedente"},
    {28, u"28-Manutenção de titulo Vencido"},
    {31, u"31-Conceder Desconto"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};
// Pairs with kRetornoCecredComum. Row 2 has a second use: a kind without a code in the current
// layout is written as "02" and is therefore described by this text.
const cnab::TextoCodigo kTextosCecredComum[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {6, u"06-Liquidação Normal"},
    {9, u"09-Baixa de Título"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {17, u"17\u2013Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, u"19-Confirmação de Recebimento de Instruções para Protesto"},
    {23, u"23-Indicação de Encaminhamento a Cartório"},
};

// CNAB 400 remittance codes; another kind (a discount granted included) is "01".
const cnab::CodigoTipo kRemessaCecred400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo17},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {10, toRemessaSustarProtestoManterCarteira},
    {11, toRemessaDispensarJuros},
    {12, toRemessaTipo14},
    {31, oc14::toRemessaAlterarOutrosDados},
    {32, toRemessaCancelarDesconto},
};
// CNAB 240 movement codes; another kind (other data altered included) is "01".
const cnab::CodigoTipo kRemessaCecred240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
    {31, toRemessaTipo14},
    {93, toRemessaTipo47},
    {94, toRemessaTipo48},
};

// Used by the CNAB 400 detail only. A species that isn't listed is written as "00" there, while
// segment P of CNAB 240 doesn't look here and tells just "DM" from the rest.
const cnab::EspecieCodigo kEspeciesCecred[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                               {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};

// One reason with the one or two kinds it belongs to. A row for a single kind repeats it in tipo2,
// so the search can test both fields without a special value for "none".
struct MotivoCecred {
  TKvTipoOcorrencia tipo1, tipo2;
  int codigo;
  const char16_t* texto;
};
// Codes repeat across kinds, so a row is identified by kind and code together: 1 is
// "01-Identificação inválida" for a refused command and "01-Liquidação normal" for a settlement.
const MotivoCecred kMotivosCecred[] = {
    {toRetornoBaixa, toRetornoBaixaSolicitada, 0, u"00-Solicitada pelo cliente"},
    {toRetornoBaixa, toRetornoBaixaSolicitada, 15, u"15-Protestado"},
    {toRetornoBaixa, toRetornoBaixaSolicitada, 90, u"90-Baixa automática"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 1, u"01-Identificação inválida"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 4, u"04-Valor do desconto inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 5, u"05-Espécie de título inválida para carteira"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 8, u"08-Valor do título/apólice inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 9, u"09-Data de vencimento inválida"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 18, u"18-Endereço do sacado não localizado ou incompleto"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 24, u"24-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 27, u"27-Nome do sacado/cedente inválido ou não informado"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 28, u"28-Data do novo vencimento inválida"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 30, u"30-Registro de título já liquidado"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 36, u"36-Dias para fichamento de protesto inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 37, u"37-Data de emissão do título inválida"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 38,
     u"38-Data do vencimento anterior a data da emissão do título"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 39, u"39-Comando de alteração indevido para a carteira"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 41, u"41-Abatimento não permitido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 42, u"42-CEP/UF inválido/não compatíveis (ECT)"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 52, u"52-Abatimento igual ou maior que o valor do título"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 68, u"68-Código/Data/Percentual de multa inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 69, u"69-Valor/Percentual de juros inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 80, u"80-Nosso número inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 81, u"81-Data para concessão do desconto inválida"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 82, u"82-CEP do sacado inválido"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 84, u"84-Título não localizado na existencia"},
    {toRetornoComandoRecusado, toRetornoComandoRecusado, 99, u"99-Outros motivos"},
    {toRetornoLiquidacaoNormal, toRetornoLiquidacaoCartorio, 1, u"01-Liquidação normal"},
    {toRetornoLiquidacaoNormal, toRetornoLiquidacaoCartorio, 9, u"09-Liquidação em cartório"},
    {toRetornoEntradaConfirmada, toRetornoEntradaConfirmada, 0, u"00-Por meio magnético"},
    {toRetornoEntradaConfirmada, toRetornoEntradaConfirmada, 50, u"50-Sacado DDA"},
};

// The two-digit form of CNAB 400. A payer who is neither kind of person gets "00" and is not
// refused.
QString pessoaCecred400(TKvPessoa Pessoa) {
  return Pessoa == pFisica ? QStringLiteral("01") : Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("00");
}

// The one-digit form of CNAB 240, for beneficiary and payer. It has no value for "neither":
// whoever is not a legal entity is written as "1".
QString inscricaoCecred240(TKvPessoa Pessoa) { return Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"); }

// The digits of a value the layout reads as a number, refused naming the field when
// it has none.
QString digitosCecred(TRegistroCnab& R, int De, int Ate, const QString& Valor, const QString& Campo) {
  // Punctuation is dropped, so "12.345-6" counts as 123456. The test comes after the cleaning,
  // because a value such as "-" isn't empty and yet holds no digit.
  const QString d = SoDigitos(Valor);
  if (d.isEmpty()) R.Recusa(De, Ate, Campo, QStringLiteral("não tem dígitos"));
  return d;
}

// The wallet as a whole number, refused naming it when it is not one.
qint64 carteiraCecred(TRegistroCnab& R, int De, int Ate, const TKvTitulo& Titulo) {
  // Spaces around the wallet are accepted, so " 11 " is 11. It is read as a number because the
  // CNAB 400 detail compares it with 11 and 17 before writing it.
  qint64 n = 0;
  if (!LeInteiro(Titulo.Carteira().trimmed(), n))
    R.Recusa(De, Ate, QStringLiteral("a carteira"), QStringLiteral("\"%1\" não é um número").arg(Titulo.Carteira()));
  return n;
}

}  // namespace

// Sets the sizes and numbers that the methods below write. 85 fills three positions in the files,
// as 085, and the maximum of 17 for the own number is the sum of 8 digits of account and 9 of
// title. The two layout versions go into the CNAB 240 headers.
TKvBancoCecred::TKvBancoCecred(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 85;
  Digito = 1;
  Nome = QStringLiteral("Banco Cecred");
  TamanhoMaximoNossoNum = 17;
  TamanhoConta = 8;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
}

// Accepts a remittance in whichever layout is asked, since both are written below.
bool TKvBancoCecred::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Does nothing on purpose of the override: for this bank the account digit is taken as it was
// entered. It still matters, because it becomes part of the own number.
void TKvBancoCecred::ValidarContaDigito() {}

// The three parameters play no part in the result. The account is demanded here because the own
// number begins with it, so a number can't be completed while the account is blank.
int TKvBancoCecred::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
  if (Cedente().Conta().trimmed().isEmpty())
    throw EKvErro(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
  return 17;
}

// Puts account and check digit in positions 1 to 8 and the title's number in 9 to 17. Account
// "1234567", digit "8" and number "000000042" give "12345678000000042". Changing the beneficiary's
// account changes the own number of each title, along with its check digit and bar code.
QString TKvBancoCecred::MontarNossoNumeroCompleto(const TKvTitulo& Titulo) const {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(17, QStringLiteral("nosso número"), &Titulo);
  // Account and digit are joined before the digits are taken, so the digit is the last of the
  // eight positions. The test for digits sees the pair as one value.
  const QString conta = digitosCecred(r, 1, 8, c.Conta() + c.ContaDigito, QStringLiteral("a conta e o dígito"));
  const QString nosso = digitosCecred(r, 9, 17, Titulo.NossoNumero(), QStringLiteral("o nosso número"));
  return r.N(1, 8, conta, QStringLiteral("a conta e o dígito"))
      .N(9, 17, nosso, QStringLiteral("o nosso número"))
      .Texto();
}

// Taken over the whole 17 digits, account included. A remainder of 10 doesn't fit in one digit and
// becomes "1"; the others stay as they are, so 0 gives "0" and 7 gives "7".
QString TKvBancoCecred::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const int r = cnab::RestoPesos9a2(MontarNossoNumeroCompleto(Titulo));
  return r == 10 ? QStringLiteral("1") : QString::number(r);
}

QString TKvBancoCecred::MontarCampoNossoNumero(const TKvTitulo& Titulo) { return MontarNossoNumeroCompleto(Titulo); }

// Builds the form branch-digit/account-digit, such as "0101-5/01234567-8". Only the account goes
// through a numeric field of eight positions; the branch and both digits are copied as they are
// stored.
QString TKvBancoCecred::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(8, QStringLiteral("código do cedente"), &Titulo);
  r.N(1, 8, digitosCecred(r, 1, 8, c.Conta(), QStringLiteral("a conta")), QStringLiteral("a conta"));
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + r.Texto() + u'-' + c.ContaDigito;
}

// The one-digit answer goes to position 221 of segment P and also decides which date and number of
// days go with it. Protest in calendar days and in working days share "1", so the difference
// between them isn't kept here.
QString TKvBancoCecred::DefineCodigoNegativacao(const TKvTitulo& Titulo) const {
  switch (Titulo.CodigoNegativacao) {
    case cnProtestarCorrido:
    case cnProtestarUteis:
      return QStringLiteral("1");
    case cnNegativar:
      return QStringLiteral("2");
    default:
      return QStringLiteral("3");
  }
}

// Builds the 43 digits that don't include the general check digit, computes that digit over them
// and then inserts it as the fifth. The free field is the agreement (6), the full own number (17)
// and the wallet (2).
QString TKvBancoCecred::MontarCodigoBarras(const TKvTitulo& Titulo) {
  // A wallet shorter than two digits is filled on the right: "1" becomes "10", and an empty one
  // "00".
  QString carteira = Titulo.Carteira().trimmed();
  while (carteira.size() < 2) carteira.append(u'0');
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 24, SoDigitos(Cedente().Convenio), QStringLiteral("o convênio"))
      .L(25, 41, MontarNossoNumeroCompleto(Titulo))
      .N(42, 43, carteira, QStringLiteral("a carteira"));
  const QString corpo = r.Texto();
  // The first four digits are the bank and the currency, so the check digit lands between them and
  // the due date factor and brings the total to 44.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// Undoes MontarNossoNumeroCompleto for a number read from a return. From "12345678000000042" the
// last nine digits are kept and their leading zeros dropped, which gives "42". Removing other
// characters first matters, since blanks at the end of a wider field would take up part of the
// nine positions.
QString TKvBancoCecred::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  return SemZerosEsquerda(SoDigitos(NossoNumeroLido).right(9));
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoCecred::CodOcorrenciaToTipo(int Codigo) {
  // The flag chooses between the two tables of a layout; the common table goes along in either
  // case.
  return cnab::TipoPorLayout(Boleto().LayoutRemessa == c240, kRetornoCecred240, kRetornoCecred400, kRetornoCecredComum,
                             Codigo);
}

// A kind with no code in the current layout gives "02", the code of a confirmed entry, and not an
// empty text. The result therefore always has a code, but it doesn't prove that the kind was
// known.
QString TKvBancoCecred::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoPorLayout(Boleto().LayoutRemessa == c240, kRetornoCecred240, kRetornoCecred400,
                                      kRetornoCecredComum, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoCecred::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // Goes through the written code, so the description follows the same fallback: a kind without a
  // code is "02", then 2, then "02-Confirmação de Entrada de Título".
  const char16_t* t = cnab::TextoPorLayout(Boleto().LayoutRemessa == c240, kTextosCecred240, kTextosCecred400,
                                           kTextosCecredComum, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

// Searches by kind and code and gives an empty text when no row matches. For a write-off, reason
// 15 gives "15-Protestado"; the same 15 for a refused command gives nothing. The layout isn't
// consulted.
QString TKvBancoCecred::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  for (const MotivoCecred& m : kMotivosCecred)
    if ((m.tipo1 == Tipo || m.tipo2 == Tipo) && m.codigo == Codigo) return QString::fromUtf16(m.texto);
  return QString();
}

// Reads with the CNAB 400 table whichever layout is set, so 7 gives toRemessaTipo17. A code
// without a row, 1 included, counts as a registration.
TKvTipoOcorrencia TKvBancoCecred::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kRemessaCecred400, Codigo, t) ? t : toRemessaRegistrar;
}

// ---- CNAB 400 remittance ----

void TKvBancoCecred::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  // Starts the CNAB 400 file. The record must be the first in the list, because its own number is
  // fixed at 000001 and the details count from the length of the list.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 19, QStringLiteral("01REMESSA01COBRANCA"))
      .Brancos(20, 26)
      .N(27, 30, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(31, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(32, 39, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(40, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .L(41, 46, QStringLiteral("000000"))
      .A(47, 76, c.Nome)
      .A(77, 94, QStringLiteral("085CECRED"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .N(101, 107, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(108, 129)
      .N(130, 136, SoDigitos(c.Convenio), QStringLiteral("o convênio"))
      .Brancos(137, 394)
      .L(395, 400, QStringLiteral("000001"));
  // The complete record is converted, so names typed in lower case go out in capitals as well. The
  // conversion must keep 400 characters, or the positions would shift.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Adds one record "7" for the title and, when there is a fine, one record "5" after it. Both are
// completed before either is appended, so an exception raised while the fine is built leaves no
// detail behind without its companion.
void TKvBancoCecred::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kRemessaCecred400, Titulo.OcorrenciaOriginal.Tipo);
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  const qint64 carteira = carteiraCecred(r, 107, 108, Titulo);
  // The field of five positions stays blank unless wallet 11 or 17 meets one of the three
  // characteristics below. Each code has exactly five characters, which is what the literal field
  // at 102 to 106 takes.
  QString variacao = QStringLiteral("     ");
  if (carteira == 11 || carteira == 17) {
    if (Titulo.CaracTitulo == tcVinculada) variacao = QStringLiteral("02VIN");
    else if (Titulo.CaracTitulo == tcDescontada) variacao = QStringLiteral("04DSC");
    else if (Titulo.CaracTitulo == tcVendor) variacao = QStringLiteral("08VDR");
  }
  const char* especie = cnab::CodigoDaEspecie(kEspeciesCecred, Titulo.EspecieDoc);
  // Protest is requested only on a registration or on the protest movement itself, and only with a
  // date later than the due date. That also ensures a positive number of days in positions 392 and
  // 393.
  const bool protesto = (movimento == u"01" || movimento == u"09") && Titulo.DataProtesto() > 0 &&
                        Titulo.DataProtesto() > Titulo.Vencimento();
  // A title due on March 10 with protest on March 15 gets "06" and 5 days. A write-off gets "44",
  // and a change of due date "00" even when a protest date is stored.
  const QString instrucao = protesto             ? QStringLiteral("06")
                            : movimento == u"02" ? QStringLiteral("44")
                                                 : QStringLiteral("00");
  const QString numero = s.Numero.trimmed();
  r.L(1, 1, QStringLiteral("7"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 21, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(22, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(23, 30, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(31, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .N(32, 38, SoDigitos(c.Convenio), QStringLiteral("o convênio"))
      .A(39, 63, Titulo.SeuNumero)
      .L(64, 80, MontarNossoNumeroCompleto(Titulo))
      .L(81, 84, QStringLiteral("0000"))
      .Brancos(85, 91);
  // Begins at 0 and the result of the reading isn't tested, so a beneficiary without a modality
  // isn't turned away, in contrast to a wallet that is not a number.
  qint64 modalidade = 0;
  LeInteiro(c.Modalidade.trimmed(), modalidade);
  // Amounts are written without a decimal separator in fixed widths, so each field must keep its
  // exact positions. The first message line is taken with value(0), which gives an empty text when
  // the title has no messages, where an index would go out of range.
  r.N(92, 94, modalidade, QStringLiteral("a modalidade"))
      .Zeros(95, 101)
      .L(102, 106, variacao)
      .N(107, 108, carteira, QStringLiteral("a carteira"))
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("085"))
      .L(143, 146, QStringLiteral("0000"))
      .Brancos(147, 147)
      .L(148, 149, especie ? QString::fromLatin1(especie) : QStringLiteral("00"))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 158, instrucao)
      .Brancos(159, 160)
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, QStringLiteral("000000"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(193, 205)
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoaCecred400(s.Pessoa))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 271, s.NomeSacado)
      .Brancos(272, 274)
      .A(275, 314, s.Logradouro.trimmed() + QStringLiteral(", ") + numero)
      .A(315, 326, s.Bairro.trimmed())
      .ADireita(327, 334, cnab::CepDigitos(r, 327, 334, s.CEP, QStringLiteral("o CEP do pagador")))
      .A(335, 349, s.Cidade.trimmed())
      .A(350, 351, s.UF)
      .A(352, 391, Titulo.Mensagem.value(0));
  // Uses the same condition as the instruction code above. The "06" and its number of days must
  // appear together, and without protest the two positions are blank and not zero.
  if (protesto)
    r.N(392, 393, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else r.Brancos(392, 393);
  r.Brancos(394, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  // Zero and negative percentages both mean that there is no fine, and the title then takes up a
  // single record.
  if (!(Titulo.PercentualMulta > 0)) {
    Remessa.append(detalhe);
    return;
  }
  // The fine goes out as a percentage whatever the title's CodigoMulta is. Taking the percentage
  // of 100 gives it with two implied decimals: 2% of 100.00 is 2.00, written as 200.
  TRegistroCnab m = Registro(400, QStringLiteral("multa"), &Titulo);
  m.L(1, 4, QStringLiteral("5992"))
      .L(5, 10, DefineDataMulta(Titulo, QStringLiteral("ddmmyy")))
      .N(11, 22, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual de multa"))
      .Brancos(23, 394)
      .N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
  const QString multa = MaiusculasAZ(m.Texto());
  Remessa.append(detalhe);
  Remessa.append(multa);
}

// ---- CNAB 400 return ----

void TKvBancoCecred::LerRetorno400(const QStringList& Linhas) {
  // Reads the header into local values, checks them, and only then changes the beneficiary and the
  // titles. The caller must pass at least one line, since the first is read without a test.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 can't equal the bank's number, so a header with no number in this position
  // is rejected in the same way as a file of another bank.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(27, 4);
  const QString digitoAgencia = h.Texto(31, 1);
  const QString conta = h.Aparado(32, 8);
  const QString digitoConta = h.Texto(40, 1);
  const QString codigo = h.Texto(41, 6);
  // Comes before the assignments, so a return refused here leaves the stored beneficiary and the
  // current titles as they were.
  ValidarDadosRetorno(agencia, conta, false, QString());
  b.NumeroArquivo = int(h.Inteiro(41, 6, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  c.Nome = nome;
  c.SetAgencia(agencia);
  c.AgenciaDigito = digitoAgencia;
  c.SetConta(conta);
  c.ContaDigito = digitoConta;
  c.CodigoCedente = codigo;
  b.ListadeBoletos.Clear();
  // Leaves out the first and the last line, which are the header and the trailer. A file cut short
  // of its trailer would lose its last title here.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    // The index starts at 0 and the lines of the file at 1, so i + 1 is the line's position as a
    // reader of the file counts it.
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Details begin with "7"; records of another type don't create a title.
    if (!l.Linha().startsWith(u'7')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(39, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // For these codes the occurrence itself serves as the settlement code. With 06,
    // CodigoLiquidacao becomes "06" and its description "06-Liquidação Normal".
    if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
        ocorrencia == 46) {
      t->CodigoLiquidacao = l.Texto(109, 2);
      t->CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(tipo);
    }
    // A reason is read only for occurrences 2 to 10. The number is read before either list grows,
    // and each list gets one entry, so a code and its description keep the same index. Occurrence
    // 3 with reason 09 adds "09" and "09-Data de vencimento inválida".
    if (ocorrencia >= 2 && ocorrencia <= 10) {
      const int motivo = int(l.InteiroEstrito(81, 2, QStringLiteral("o motivo")));
      t->MotivoRejeicaoComando.append(l.Texto(81, 2));
      t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
    }
    // Dates have six digits with a two-digit year; the current year, read once before the loop, is
    // passed along to complete them.
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(306, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // Stores the full 17 digits, account included. NossoNumeroEmitido is what reduces them to the
    // number the title was issued with.
    t->SetNossoNumero(l.Texto(64, 17));
    t->SetCarteira(l.Texto(107, 2));
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // Zeros mean that no credit date was given, as for a title that was only registered, and the
    // title's field is then left untouched.
    if (l.Inteiro(176, 6, 0) != 0) t->DataCredito = l.Data(176, 6, ano);
  }
}

// ---- CNAB 240 remittance ----

QString TKvBancoCecred::GerarRegistroHeader240(int NumeroRemessa) {
  // Returns the file header and the lot header as one text and resets the totals of the lot. It
  // must run before the first title of a remittance, or the numbers and sums of the previous one
  // would carry over.
  const TKvCedente& c = Cedente();
  qtdTitulos_ = 0;
  qtdSegmentosR_ = 0;
  centavosLote_ = 0;
  QtdRegsLote = 0;
  const QString inscricao = inscricaoCecred240(c.TipoInscricao);
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // The document has 14 positions here and 15 in the lot header, which moves the fields that
  // follow by one. The two headers look alike, but their positions can't be copied from one to the
  // other.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, inscricao)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(33, 52, c.Convenio)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .A(72, 72, c.DigitoVerificadorAgenciaConta)
      .A(73, 102, MaiusculasAZ(SemAcentos(c.Nome)))
      .A(103, 132, QStringLiteral("CECRED"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(152, 157, Boleto().Agora(), QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do arquivo"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // Fills the positions before 18, so the chain below starts there.
  cnab::InicioHeaderLote240(l, Numero, LayoutVersaoLote);
  l.L(18, 18, inscricao)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(34, 53, c.Convenio)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .A(73, 73, c.DigitoVerificadorAgenciaConta)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Writes segments P and Q for a title and adds R when there is a fine. The counters change only at
// the end, once the segments are complete, so an exception on the way neither uses up a record
// number nor adds to the totals.
QString TKvBancoCecred::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kRemessaCecred240, Titulo.OcorrenciaOriginal.Tipo);
  const TDateTime vencimento = Titulo.Vencimento();
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  // Stays empty until the switch sets it. Its two digits fill positions 61 and 62, and the one way
  // of issuing that has no code is refused under that same field.
  QString emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite:
      emissao = QStringLiteral("22");
      break;
    case tbBancoEmite:
      emissao = QStringLiteral("11");
      break;
    case tbBancoReemite:
      emissao = QStringLiteral("41");
      break;
    case tbBancoNaoReemite:
      emissao = QStringLiteral("52");
      break;
    case tbBancoPreEmite:
      p.Recusa(61, 62, QStringLiteral("a emissão do boleto"),
               QStringLiteral("não tem código no banco para o boleto %1").arg(cnab::NomeEmissao(c.ResponEmissao)));
  }
  // This digit comes from the title's characteristic and not from its wallet. A characteristic
  // that isn't tested here, vendor included, is written as "1".
  QString carteira = QStringLiteral("1");
  if (Titulo.CaracTitulo == tcVinculada) carteira = QStringLiteral("2");
  else if (Titulo.CaracTitulo == tcCaucionada) carteira = QStringLiteral("3");
  else if (Titulo.CaracTitulo == tcDescontada) carteira = QStringLiteral("4");
  // Interest needs an amount and a date; with either one missing the code is "3" and no interest
  // date is passed on.
  const bool juros = Titulo.ValorMoraJuros > 0 && Titulo.DataMoraJuros > 0;
  QString codigoJuros = QStringLiteral("3");
  if (juros)
    codigoJuros = Titulo.CodigoJuros == cjValorDia     ? QStringLiteral("1")
                  : Titulo.CodigoJuros == cjTaxaMensal ? QStringLiteral("2")
                                                       : QStringLiteral("3");
  // Decides date and amount of the discount together, so a stored date doesn't go out beside an
  // amount of zero.
  const bool desconto = Titulo.ValorDesconto > 0;
  // The protest or negativation date and days the code calls for.
  const QString negativacao = DefineCodigoNegativacao(Titulo);
  // Both stay 0 when the code is "3". Protest and negativation have separate fields in the title
  // but share the same positions in the segment.
  TDateTime dataProtesto = 0;
  int diasProtesto = 0;
  if (negativacao == u"1") {
    dataProtesto = Titulo.DataProtesto();
    diasProtesto = Titulo.DiasDeProtesto;
  } else if (negativacao == u"2") {
    dataProtesto = Titulo.DataNegativacao;
    diasProtesto = Titulo.DiasDeNegativacao;
  }
  // Segments are numbered within the lot from 1. P takes this number, Q the next and R the one
  // after; QtdRegsLote itself doesn't move until the end of the method.
  const int registro = QtdRegsLote + 1;
  cnab::InicioSegmento240(p, Numero, registro, QStringLiteral("P"), movimento);
  // The number of days is written only when its date is set and later than the due date; otherwise
  // it is 0, even though position 221 may still hold "1" or "2".
  p.N(18, 22, c.Agencia(), QStringLiteral("a agência"))
      .Digito(23, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta(), QStringLiteral("a conta"))
      .Digito(36, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, MontarNossoNumeroCompleto(Titulo))
      .L(58, 58, carteira)
      .L(59, 60, QStringLiteral("11"))
      .L(61, 62, emissao)
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 106, QStringLiteral("00000 "))
      .L(107, 108, Titulo.EspecieDoc == u"DM" ? QStringLiteral("02") : QStringLiteral("04"))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, codigoJuros)
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, Titulo.ValorMoraJuros > 0 ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142, Titulo.CodigoDesconto == cdSemDesconto ? QStringLiteral("0") : QStringLiteral("1"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, negativacao)
      .N(222, 223, dataProtesto > 0 && dataProtesto > vencimento ? diasProtesto : 0,
         QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("2"))
      .Brancos(225, 227)
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  cnab::InicioSegmento240(q, Numero, registro + 1, QStringLiteral("Q"), movimento);
  // Street, number and complement are joined by single spaces into one field of 40 positions,
  // unlike the CNAB 400 detail, which puts a comma before the number and omits the complement.
  q.L(18, 18, inscricaoCecred240(s.Pessoa))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' '))
      .A(114, 128, s.Bairro)
      .N(129, 136, cnab::CepDigitos(q, 129, 136, s.CEP, QStringLiteral("o CEP do pagador")),
         QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, QStringLiteral("0"))
      .Zeros(155, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);
  QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto();
  int segmentos = 2;
  if (Titulo.PercentualMulta > 0) {
    // A fixed fine is its percentage of the amount, in cents; a percentage goes times 100.
    const bool valorFixo = Titulo.CodigoMulta == cmValorFixo;
    // For a title of 250.00 with 2%, a fixed fine is 5.00 and goes out as 500 with code "1"; as a
    // percentage it goes out as 200 with code "2". Code and amount depend on the same flag and
    // must stay in agreement.
    TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
    cnab::InicioSegmento240(r, Numero, registro + 2, QStringLiteral("R"), movimento);
    r.L(18, 18, QStringLiteral("0"))
        .Zeros(19, 41)
        .L(42, 42, QStringLiteral("0"))
        .Zeros(43, 65)
        .L(66, 66, valorFixo ? QStringLiteral("1") : QStringLiteral("2"))
        .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
        .N(75, 89,
           valorFixo ? CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta)
                     : CentavosDoPercentual(Currency(100), Titulo.PercentualMulta),
           QStringLiteral("a multa"))
        .Brancos(90, 199)
        .Zeros(200, 207)
        .L(208, 215, QStringLiteral("00000000"))
        .Brancos(216, 216)
        .Zeros(217, 228)
        .Brancos(229, 230)
        .L(231, 231, QStringLiteral("0"))
        .Brancos(232, 240);
    texto += QStringLiteral("\r\n") + r.Texto();
    ++segmentos;
    ++qtdSegmentosR_;
  }
  // Adds 2 or 3 records. After a first title with a fine (records 1 to 3), the next segment P is
  // number 4.
  QtdRegsLote += segmentos;
  ++qtdTitulos_;
  // The sum is kept in whole cents, so adding up many titles brings no rounding difference into
  // the trailer.
  centavosLote_ += Centavos(Titulo.ValorDocumento());
  return texto;
}

// Ignores the list of records and closes the file from the counters alone, so it must run after
// the last title and before another header resets them.
QString TKvBancoCecred::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The lot counts its own header and trailer besides the segments. Two titles, one of them with a
  // fine, make 5 segments and a lot of 7 records.
  cnab::InicioTrailerLote240(l, Numero, QtdRegsLote + 2);
  l.N(24, 29, qtdTitulos_, QStringLiteral("a quantidade de títulos"))
      .Centavos(30, 46, centavosLote_, QStringLiteral("o valor total do lote"))
      .Zeros(47, 115)
      .Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // The file adds its own header and trailer to the count of the lot, so the same 5 segments give
  // 9.
  cnab::InicioTrailerArquivo240(a, Numero, QtdRegsLote + 4);
  a.Zeros(30, 35).Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- CNAB 240 return ----

void TKvBancoCecred::LerRetorno240(const QStringList& Linhas) {
  // Checks the header first, then reads each title from a segment T and the detail segment that
  // follows it. As in the CNAB 400 reader, the list of titles is replaced only after the checks.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString nome = h.Aparado(73, 30);
  const QString documento = SoDigitos(h.Texto(19, 14));
  // Takes the last 11 of the 12 positions in which the remittance header writes the account; both
  // fields end at position 70, just before the check digit.
  const QString conta = SoDigitos(h.Texto(60, 11));
  // The headers name the beneficiary by his document and account alone.
  b.NomeiaContaRetorno(std::nullopt, conta);
  ValidarDadosRetorno(QString(), QString(), false, documento);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  // The beneficiary is replaced only when the boleto component asks for it, while the CNAB 400
  // reader does so in each case. Branch and check digits are left as they were.
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    // Only "1" makes a natural person. A missing or other value counts as a legal entity.
    c.TipoInscricao = h.Inteiro(18, 1, 0) == 1 ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.SetConta(conta);
  }
  b.ListadeBoletos.Clear();
  // Points to the title opened by the latest segment T and is null until the first one, so amounts
  // that come before it are skipped and not written through a null pointer. The pointer belongs to
  // the list; nothing is freed here.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Position 8 holds the record type; headers and trailers of the lot fall out here, since only
    // "3" marks a detail.
    if (l.Texto(8, 1) != u"3") continue;
    if (l.Texto(14, 1) == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, 15);
      t->SetCarteira(l.Texto(58, 1));
      // A date of zeros means "not given". Skipping it keeps the title's initial value, and the
      // two dates of the other segment are treated in the same way.
      if (l.Texto(74, 8) != u"00000000") t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->SetNossoNumero(l.Texto(38, 20));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // Reads the reasons from position 214 into the title. The kind was stored just before, as
      // the same reason code has different texts under different kinds.
      cnab::LeMotivosT(*this, l, *t, 214);
    } else if (t) {
      // These amounts complete the title that the preceding T created, so the order of the lines
      // matters: a pair that is split up would put its amounts on another title.
      t->ValorIOF = l.Valor(63, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorOutrosCreditos = l.Valor(108, 15);
      t->ValorRecebido = l.Valor(78, 15);
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// The file header's document and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoCecred::BeneficiarioRetorno240(const QString&) {
  // Names the same positions that LerRetorno240 reads for document and account. If one of the two
  // places changes, the other must follow, or the beneficiary would be identified by other digits
  // than those checked.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 60, 11)};
}

}  // namespace kvboleto
