/*
 * Turns titles into CNAB 400 and CNAB 240 remittance records for bank 104 and reads both return
 * layouts back into titles. One formatter builds the bank's own number from the wallet, and the
 * check digits, slip field, bar code and records all start from its text. One eleven-digit
 * operation-and-account text feeds the beneficiary fields in the same way. The header is generated
 * before the details and the details before the trailer, because record numbers and totals come
 * from the list built so far. While a return is read, the own-number width held by the object
 * changes with each title and is restored on exit.
 */
#include "finance/boleto/banks/KvBancoCaixaSicob.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoCaixaComum.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and texts of this class only (the shared ones are in KvBancoCaixaComum.h).
const cnab::CodigoTipo kOcorrencias240Sicob[] = {
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {43, toRetornoEstornoProtesto},
    {44, toRetornoEstornoBaixaLiquidacao},
};

// Texts are found by number, so this table also describes codes that kOcorrencias240Sicob does not
// map, such as 17, 24, 25 and 51 to 53. Code 24 here is a withdrawal from the notary's office,
// while 24 in the CNAB 400 table is a write-off, so the two lists cannot be merged.
const cnab::TextoCodigo kDescricoes240Sicob[] = {
    {17, u"17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {36, u"36-Confirmação de envio de e-mail/SMS"},
    {37, u"37-Envio de e-mail/SMS rejeitado"},
    {43, u"43-Estorno de Protesto/Sustação"},
    {44, u"44-Estorno de Baixa/Liquidação"},
    {51, u"51-Título DDA reconhecido pelo sacado"},
    {52, u"52-Título DDA não reconhecido pelo sacado"},
    {53, u"53-Título DDA recusado pela CIP"},
};

// CNAB 400 numbers only. Code 2 is a write-off here, and 34 and 35 are the two sides of a wallet
// transfer.
const cnab::CodigoTipo kOcorrencias400Sicob[] = {
    {2, toRetornoBaixado},
    {24, toRetornoBaixadoFrancoPagamento},
    {34, toRetornoTransferenciaCarteiraEntrada},
    {35, toRetornoTransferenciaCarteiraBaixa},
};

// Codes 11 and 12 have a text here but no type in kOcorrencias400Sicob. A text is reached through
// a type, so adding a line here does not by itself make a new code recognised.
const cnab::TextoCodigo kDescricoes400Sicob[] = {
    {2, u"02-Baixa Confirmada"},
    {11, u"11-Alteração da Opção de Protesto para Devolução"},
    {12, u"12-Alteração da Opção de Devolução para Protesto"},
    {24, u"24-Baixa por Franco Pagamento"},
    {34, u"34-Transferência de Carteira/Entrada"},
    {35, u"35-Transferência de Carteira/Baixa"},
};

// Reasons, both layouts: refusals and confirmations, settlement or write-off channels;
// the fees are the eleven shared ones.
const cnab::TextoCodigo kRejeicoesSicob[] = {
    {1, u"01-Código do banco inválido"},
    {2, u"02-Código do registro inválido."},
    {3, u"03-Código do segmento inválido."},
    {4, u"04-Transferência de Carteira/Entrada."},
    {5, u"05-Código de movimento inválido."},
    {6, u"06-Tipo/número de inscrição do cedente inválido."},
    {7, u"07-Agência/Conta/DV inválido."},
    {8, u"08-Nosso número inválido."},
    {9, u"09-Nosso número duplicado."},
    {10, u"10-Carteira inválida."},
    {11, u"11-Forma de cadastramento do título inválido."},
    {12, u"12-Tipo de documento inválido."},
    {13, u"13-Identificação da emissão do bloqueto inválida."},
    {14, u"14-Identificação da distribuição do bloqueto inválida."},
    {15, u"15-Características da cobrança incompatíveis."},
    {16, u"16-Data de vencimento inválida."},
    {20, u"20-Valor do título inválido."},
    {21, u"21-Espécie do título inválida."},
    {23, u"23-Aceite inválido."},
    {24, u"24-Data da emissão inválida."},
    {26, u"26-Código de juros de mora inválido."},
    {27, u"27-Valor/Taxa de juros de mora inválido."},
    {28, u"28-Código do desconto inválido."},
    {29, u"29-Valor do desconto maior ou igual ao valor do título."},
    {30, u"30-Desconto a conceder não confere."},
    {32, u"32-Valor do IOF inválido."},
    {33, u"33-Valor do abatimento inválido."},
    {37, u"37-Código para protesto inválido."},
    {38, u"38-Prazo para protesto inválido."},
    {40, u"40-Título com ordem de protesto emitida."},
    {42, u"42-Código para baixa/devolução inválido."},
    {43, u"43-Prazo para baixa/devolução inválido."},
    {44, u"44-Código da moeda inválido."},
    {45, u"45-Nome do sacado não informado."},
    {46, u"46-Tipo/número de inscrição do sacado inválido."},
    {47, u"47-Endereço do sacado não informado."},
    {48, u"48-CEP inválido."},
    {49, u"49-CEP sem praça de cobrança (não localizado)."},
    {52, u"52-Unidade da federação inválida."},
    {53, u"53-Tipo/número de inscrição do sacador/avalista inválido."},
    {57, u"57-Código da multa inválido."},
    {58, u"58-Data da multa inválida."},
    {59, u"59-Valor/Percentual da multa inválido."},
    {60,
     u"60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."},
    {61, u"61-Agência cobradora inválida."},
    {62, u"62-Tipo de impressão inválido."},
    {63, u"63-Entrada para título já cadastrado."},
    {68, u"68-Movimentação inválida para o título."},
    {69, u"69-Alteração de dados inválida."},
    {70, u"70-Apelido do cliente não cadastrado."},
    {71, u"71-Erro na composição do arquivo."},
    {72, u"72-Lote de serviço inválido."},
    {73, u"73-Código do cedente inválido."},
    {74, u"74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {75, u"75-Nome da empresa inválido."},
    {76, u"76-Nome do banco inválido."},
    {77, u"77-Código da remessa inválido"},
    {78, u"78-Data/Hora de geração do arquivo inválida."},
    {79, u"79-Número seqüencial do arquivo inválido."},
    {80, u"80-Número da versão do Layout do arquivo/lote inválido."},
    {81, u"81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {82, u"82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {83, u"83-Tipo/número de inscrição da empresa inválido."},
    {84, u"84-Tipo de operação inválido."},
    {85, u"85-Tipo de serviço inválido."},
    {86, u"86-Forma de lançamento inválido."},
    {87, u"87-Número da remessa inválido."},
    {88, u"88-Número da remessa menor/igual que da remessa anterior."},
    {89, u"89-Lote de serviço divergente."},
    {90, u"90-Número seqüencial do registro inválido."},
    {91, u"91-Erro na seqüência de segmento do registro detalhe."},
    {92, u"92-Código de movimento divergente entre grupo de segmentos."},
    {93, u"93-Quantidade de registros no lote inválido."},
    {94, u"94-Quantidade de registros no lote divergente."},
    {95, u"95-Quantidade de lotes do arquivo inválido."},
    {96, u"96-Quantidade de lotes no arquivo divergente."},
    {97, u"97-Quantidade de registros no arquivo inválido."},
    {98, u"98-Quantidade de registros no arquivo divergente."},
};

// These numbers overlap those of kRejeicoesSicob with other meanings: 8 is "Em Cartório" here and
// an invalid own number there. The occurrence type decides which table applies.
const cnab::TextoCodigo kLiquidacoesSicob[] = {
    {2, u"02-Casas Lotéricas."},
    {3, u"03-Liquidação no próprio Banco."},
    {4, u"04-Compensação Eletrônica."},
    {5, u"05-Compensação Convencional."},
    {6, u"06-Outros Canais."},
    {7, u"07-Correspondente Não Bancário."},
    {8, u"08-Em Cartório."},
    {9, u"09-Comandada Banco."},
    {10, u"10-Comandada Cliente Arquivo."},
};

// Remittance instruction codes read back.
const cnab::CodigoTipo kInstrucoesSicob[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
};

// The movement codes the details write; another kind is "01".
const cnab::CodigoTipo kMovimento400Sicob[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {32, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante},
};

// The numbers differ from the CNAB 400 movements: 7 grants a discount here but changes the
// participant's control there, 8 cancels a discount here and 32 does so there, and waiving
// interest is 31 here and 11 there. Each layout must keep its own table.
const cnab::CodigoTipo kMovimento240Sicob[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},         {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto}, {8, toRemessaCancelarDesconto},           {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},        {10, toRemessaCancelarInstrucaoProtesto}, {31, toRemessaDispensarJuros},
};

// The lookup yields a null pointer for a kind that is not listed, and the CNAB 400 detail then
// writes "00".
const cnab::EspecieCodigo kEspecies400Sicob[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                 {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};

// Does not return, so a reader can call it as a plain statement and go on knowing that the header
// matched.
[[noreturn]] void naoEDaCaixaSicob(const TKvBoleto& Boleto, const QString& Nome) {
  throw EKvBoletoRecusa(Boleto.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
}

// The wallet of the code a CNAB 400 return gives at 107-108 (the remittance's wallet
// code); another text as it is.
QString carteiraDoCodigoSicob(const QString& Codigo) {
  // The inverse of CarteiraToCodigo for its four codes: "12" gives "CR". Text that is no number,
  // or a number without a case such as "99", comes back unchanged, so the title still shows what
  // the file held.
  qint64 n = 0;
  if (!LeInteiro(Codigo, n)) return Codigo;
  switch (n) {
    case 11:
      return QStringLiteral("CS");
    case 12:
      return QStringLiteral("CR");
    case 14:
      return QStringLiteral("SR");
    case 41:
      return QStringLiteral("DE");
    default:
      return Codigo;
  }
}

// Only the first three characters count: "870123" matches, while "0870123" gives 87 and does not.
// This test decides between the ten-digit and the fifteen-digit own number, so both the width and
// the formatter go through it.
bool convenio870Sicob(const QString& Convenio) {
  qint64 n = 0;
  return LeInteiro(Convenio.left(3), n) && n == 870;
}

}  // namespace

// The own-number width starts at 0 because it has no single value for this bank. It depends on
// wallet and agreement, and CalcularTamMaximoNossoNumero works it out for each title.
TKvCaixaEconomicaSICOB::TKvCaixaEconomicaSICOB(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 0;
  Nome = QStringLiteral("Caixa Economica Federal");
  Numero = 104;
  TamanhoMaximoNossoNum = 0;
  TamanhoAgencia = 5;
  TamanhoConta = 8;
  // The bank's customer service, as its slips print it.
  OrientacoesBanco.clear();
  OrientacoesBanco.append(caixa::Atendimento() + QStringLiteral("\r\n caixa.gov.br "));
}

// The layout parameter is ignored: the answer is yes for CNAB 240 and CNAB 400 alike.
bool TKvCaixaEconomicaSICOB::EscreveRemessa(TKvLayoutRemessa) const { return true; }
QString TKvCaixaEconomicaSICOB::DefineLocalPagamento() { return caixa::LocalPagamento(); }
// Deliberately empty: the branch digit is not checked here. The CNAB 240 records pass it through
// cnab::DigitoOuZero when they write it.
void TKvCaixaEconomicaSICOB::ValidarAgenciaDigito() {}

// The widths include the prefix that FormatarNossoNumero adds. 15 is "8" plus 14 digits, and 10
// covers "82" plus 8, "9" plus 9 and the plain ten digits of CS. The electronic wallet setting is
// not consulted here, although the formatter also needs it before it gives the fifteen-digit form.
int TKvCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&,
                                                         const QString& Convenio) {
  return convenio870Sicob(Convenio) && Carteira == u"SR" ? 15 : 10;
}

// CS has no line of its own: it and each unknown or empty wallet give 11. The comparison is
// case-sensitive, so "cr" gives 11 as well. The CNAB 400 detail uses this code to decide whether
// the own number is sent.
int TKvCaixaEconomicaSICOB::CarteiraToCodigo(const QString& Carteira) {
  if (Carteira == u"CR") return 12;
  if (Carteira == u"SR") return 14;
  if (Carteira == u"DE") return 41;
  return 11;
}

// Gives the own number with its wallet prefix and without its check digit. CR with 123456789 gives
// "9123456789", SR with 12345678 gives "8212345678", and CS with 1234567890 stays as it is. SR
// under an 870 agreement with the electronic wallet gives "8" and fourteen digits. The result
// therefore has 10 or 15 digits, and the bar code and the record writers choose or refuse by that
// length.
QString TKvCaixaEconomicaSICOB::FormatarNossoNumero(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const QString n = SoDigitos(Titulo.NossoNumero());
  const QString carteira = Titulo.Carteira();
  // The prefix and how many of the number's last digits follow it.
  QString prefixo;
  // Nine digits is the starting value for the last branch, which serves CR, DE and any wallet
  // other than SR and CS. The two other branches replace it.
  int digitos = 9;
  if (carteira == u"SR") {
    const bool eletronica = convenio870Sicob(c.Convenio) && c.TipoCarteira == tctEletronica;
    prefixo = eletronica ? QStringLiteral("8") : QStringLiteral("82");
    digitos = eletronica ? 14 : 8;
  } else if (carteira == u"CS") {
    digitos = 10;
  } else {
    prefixo = QStringLiteral("9");
  }
  // A small record as wide as the digit part is used so that the number goes through the same
  // numeric field rules as the remittance. The wallet and the title are passed along to identify
  // the record.
  TRegistroCnab r = Registro(digitos, QStringLiteral("nosso número da carteira %1").arg(carteira), &Titulo);
  return prefixo + r.N(1, digitos, n, QStringLiteral("o nosso número")).Texto();
}

// The digit covers the prefix too. Changing a prefix in FormatarNossoNumero changes the digit on
// the slip and in both remittances.
QString TKvCaixaEconomicaSICOB::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return QString::number(caixa::Digito(FormatarNossoNumero(Titulo)));
}

QString TKvCaixaEconomicaSICOB::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return FormatarNossoNumero(Titulo) + u'-' + CalcularDigitoVerificador(Titulo);
}

// Gives the beneficiary's code as eleven digits, three for the operation and eight for the
// account. With 87012345678 the operation is 870 and the account 12345678. The callers cut it with
// left(3), right(8) and right(5), so the fixed width must stay.
QString TKvCaixaEconomicaSICOB::CodigoOperacaoConta() {
  TRegistroCnab r = Registro(11, QStringLiteral("código do cedente"));
  return r.N(1, 11, Cedente().CodigoCedente.trimmed(), QStringLiteral("a operação e a conta do código do cedente"))
      .Texto();
}

// With the branch, the digit covers fifteen digits: branch 1234 and code 87012345678 give
// "123487012345678". Without it, only the account "12345678" is covered and the operation is left
// out. The records carry both digits in separate positions, so the flag must match the field being
// filled.
QString TKvCaixaEconomicaSICOB::CalcularDigitoCodigoCedente(bool ComAgencia) {
  const QString codigo = CodigoOperacaoConta();
  // The calculator is shared with CalcularDigitoAgenciaCodigo, so it is cleared before each use
  // and nothing of the previous document remains.
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = ComAgencia ? Cedente().Agencia().right(4) + codigo : codigo.right(8);
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

// A digit over branch and account together, without the operation. The short form uses the
// account's eight digits and goes into both CNAB 240 headers. The long form widens the account to
// twelve places, as segment P writes it in positions 24 to 35, and goes into position 37 of that
// segment. The branch is taken whole here, not cut to four digits.
QString TKvCaixaEconomicaSICOB::CalcularDigitoAgenciaCodigo(bool Curto) {
  const QString conta = CodigoOperacaoConta().right(8);
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = Cedente().Agencia() + PreencheEsquerda(conta, Curto ? 8 : 12);
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

// Branch 1234 and code 87012345678 give "1234.870.12345678-" and the digit. Stripped of
// punctuation that is 4 + 3 + 8 + 1 = 16 digits, which is what the sixteen-position beneficiary
// fields of the CNAB 400 header and detail take. The title is not used.
QString TKvCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TKvTitulo&) {
  const QString codigo = CodigoOperacaoConta();
  return Cedente().Agencia().right(4) + u'.' + codigo.left(3) + u'.' + codigo.right(8) + u'-' +
         CalcularDigitoCodigoCedente(true);
}

// Builds 43 digits, works out the general check digit from them and inserts it as the fifth, for
// 44 in all. The digit must come last because it covers all the other fields.
QString TKvCaixaEconomicaSICOB::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const QString codigo = CodigoOperacaoConta();
  const QString agencia = Cedente().Agencia().right(4);
  const QString nn = FormatarNossoNumero(Titulo);
  // Both forms must add up to the 25 digits of positions 19 to 43. A ten-digit own number gives 10
  // + 4 + 11. The fifteen-digit one gives 5 + 4 + 2 + 14: the last five of the account, the
  // branch, "87" and the own number without its leading "8".
  const QString livre = nn.size() < 12 ? QString(nn + agencia + codigo)
                                       : QString(codigo.right(5) + agencia + QStringLiteral("87") + nn.right(14));
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 43, livre, QStringLiteral("o campo livre"));
  const QString corpo = r.Texto();
  // Position 4 holds the literal "9", so the first four characters are bank and currency, and the
  // digit lands just before the due-date factor.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvCaixaEconomicaSICOB::CodOcorrenciaToTipo(int Codigo) {
  // The table pair follows LayoutRemessa even when a return is being read, so that property must
  // match the file. The same number can differ between layouts: 24 is a withdrawal from the
  // notary's office in CNAB 240 and a write-off in CNAB 400.
  return Boleto().LayoutRemessa == c240 ? caixa::Tipo(kOcorrencias240Sicob, caixa::kOcorrencias240, Codigo)
                                        : caixa::Tipo(kOcorrencias400Sicob, caixa::kOcorrencias400, Codigo);
}

QString TKvCaixaEconomicaSICOB::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return Boleto().LayoutRemessa == c240 ? caixa::Codigo(kOcorrencias240Sicob, caixa::kOcorrencias240, Tipo)
                                        : caixa::Codigo(kOcorrencias400Sicob, caixa::kOcorrencias400, Tipo);
}

// Works from type to code to text in the tables of the current layout. In CNAB 240,
// toRetornoEstornoProtesto gives 43 and then "43-Estorno de Protesto/Sustação". The number starts
// at 0, which neither table of this class lists.
QString TKvCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  qint64 codigo = 0;
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  return Boleto().LayoutRemessa == c240 ? caixa::Texto(kDescricoes240Sicob, caixa::kDescricoes240, int(codigo))
                                        : caixa::Texto(kDescricoes400Sicob, caixa::kDescricoes400, int(codigo));
}

// A reason number means something only together with its occurrence. Code 8 on a refused
// registration is "08-Nosso número inválido.", on a settlement it is "08-Em Cartório.". An
// occurrence outside these three groups, or a code missing from the chosen table, gives an empty
// string.
QString TKvCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  switch (Tipo) {
    case toRetornoAlteracaoOutrosDadosRejeitada:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado:
      t = cnab::TextoDoCodigo(kRejeicoesSicob, Codigo);
      break;
    case toRetornoBaixado:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
      t = cnab::TextoDoCodigo(kLiquidacoesSicob, Codigo);
      break;
    case toRetornoDebitoTarifas:
      t = cnab::TextoDoCodigo(caixa::kTarifas, Codigo);
      break;
    default:
      break;
  }
  return t ? QString::fromUtf16(t) : QString();
}

TKvTipoOcorrencia TKvCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // A code that is not in the table counts as a registration, so 1 and 99 both give
  // toRemessaRegistrar. Code 10 reads back as toRemessaCancelarInstrucaoProtestoBaixa, although
  // two types are written with it.
  return cnab::TipoDoCodigo(kInstrucoesSicob, Codigo, t) ? t : toRemessaRegistrar;
}

// ---- CNAB 400 remittance ----

void TKvCaixaEconomicaSICOB::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The list must hold at least one title: the beneficiary's code is built through the first one,
  // even though its content plays no part. The record number is fixed at "000001", so this record
  // has to be the first entry in Remessa for the details' numbers to follow on.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 42, SoDigitos(MontarCampoCodigoCedente(*Boleto().ListadeBoletos[0])),
         QStringLiteral("o código do cedente"))
      .Brancos(43, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("C ECON FEDERAL"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 389)
      .N(390, 394, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  // Upper case is applied to the finished record, so names and literals need no treatment field by
  // field.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends one 400-position record for the title. The header must already be in Remessa, since this
// record's own number is counted from it. Derived values are worked out first and refusals are
// raised before anything is appended.
void TKvCaixaEconomicaSICOB::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const int carteira = CarteiraToCodigo(Titulo.Carteira());
  const QString cep = SoDigitos(s.CEP);
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Without the own number when the bank numbers the slip.
  QString nosso = QString(10, u'0'), digito = QStringLiteral(" ");
  // The bank numbers the slip for wallet code 11, and for 12 unless the beneficiary issues it.
  // Such a title goes out with ten zeros and a blank digit. CR with tbCliEmite, SR and DE carry
  // the formatted number. An unknown wallet has code 11 and so goes out with zeros.
  if (!(carteira == 11 || (carteira == 12 && c.ResponEmissao != tbCliEmite))) {
    nosso = FormatarNossoNumero(Titulo);
    // The fifteen-digit SR number does not fit the ten positions of this layout. Refusing it is
    // needed because a cut number would point to another title.
    if (nosso.size() > 10)
      r.Recusa(63, 72, QStringLiteral("o nosso número"),
               QStringLiteral("tem %1 dígitos e o registro tem 10 posições: %2").arg(nosso.size()).arg(nosso));
    digito = CalcularDigitoVerificador(Titulo);
  }
  const TDateTime vencimento = Titulo.Vencimento();
  // A protest date counts only when it is set and falls after the due date. Otherwise the first
  // instruction becomes "07" and the days in 392 to 393 are 0, so both fields depend on this one
  // flag.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  // The first instruction the record carries, worked out without touching the title.
  const QString instrucao1 = protesto ? Titulo.Instrucao1.trimmed() : QStringLiteral("07");
  // The interest date needs both a positive amount and a date of at least 0.00125; otherwise 0
  // stands for no date.
  const TDateTime dataJuros = Titulo.ValorMoraJuros > 0 && Titulo.DataMoraJuros >= 0.00125 ? Titulo.DataMoraJuros : 0;
  // Three cases: no discount leaves "000000", a discount dated 1 January 2000 or earlier, an unset
  // 0 included, gives "777777", and a later date is written out, so 15 March 2024 becomes
  // "150324".
  QString dataDesconto = QStringLiteral("000000");
  if (Titulo.ValorDesconto > 0)
    dataDesconto = Titulo.DataDesconto <= EncodeDate(2000, 1, 1)
                       ? QStringLiteral("777777")
                       : FormataData(Titulo.DataDesconto, QStringLiteral("ddmmyy"));
  const char* especie = cnab::CodigoDaEspecie(kEspecies400Sicob, Titulo.EspecieDoc);
  // Checked before the record is filled, so that the message names the postcode and its positions.
  if (cep.size() > 8)
    r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  // Position 1 is "7" when the trimmed agreement has more than six characters and "1" otherwise;
  // LerRetorno400 accepts both. The fields run on without gaps to position 400, so a changed width
  // shifts its neighbours. The penalty in 358 to 367 is an amount, not a rate: 2% of 1,000.00 is
  // sent as 2000 cents. With only the header in Remessa the record number is 2.
  r.L(1, 1, c.Convenio.trimmed().size() > 6 ? QStringLiteral("7") : QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 33, SoDigitos(MontarCampoCodigoCedente(Titulo)), QStringLiteral("o código do cedente"))
      .Brancos(34, 35)
      .L(36, 37, QStringLiteral("00"))
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 72, nosso, QStringLiteral("o nosso número"))
      .A(73, 73, digito)
      .Brancos(74, 76)
      .A(77, 106, Titulo.Mensagem.value(0))
      .N(107, 108, carteira, QStringLiteral("a carteira"))
      .L(109, 110, cnab::CodigoMovimento(kMovimento400Sicob, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, vencimento, QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, QStringLiteral("00000"))
      .L(148, 149, especie ? QString::fromLatin1(especie) : QStringLiteral("00"))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, instrucao1, QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, dataDesconto)
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, s.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + u' ' + s.Complemento.trimmed())
      .A(315, 326, s.Bairro)
      .ADireita(327, 334, cep)
      .A(335, 349, s.Cidade.trimmed())
      .A(350, 351, s.UF)
      .Data(352, 357, dataJuros, QStringLiteral("ddmmyy"))
      .Centavos(358, 367,
                Titulo.PercentualMulta > 0 ? CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta) : 0,
                QStringLiteral("a multa"))
      .A(368, 389, s.NomeSacado)
      .L(390, 391, QStringLiteral("00"))
      .N(392, 393, protesto ? DiasEntre(vencimento, Titulo.DataProtesto()) : 0, QStringLiteral("os dias de protesto"))
      .L(394, 394, QStringLiteral("1"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // One entry per title must be appended, because the next record number is the list's size plus
  // one.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 remittance ----

QString TKvCaixaEconomicaSICOB::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  const QString codigo = CodigoOperacaoConta();
  // Three digits over different parts: d1 covers branch, operation and account, d2 the account
  // alone, d3 branch and account. They are computed once and written into both headers.
  const QString d1 = CalcularDigitoCodigoCedente(true), d2 = CalcularDigitoCodigoCedente(false),
                d3 = CalcularDigitoAgenciaCodigo(true);
  const QString tipo = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  const QString documento = SoDigitos(c.CNPJCPF());
  const TDateTime agora = Boleto().Agora();
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // The document is placed as literal text padded to fourteen places. Padding cannot shorten a
  // longer one, so it is refused first.
  if (documento.size() > 14)
    a.Recusa(19, 32, QStringLiteral("o CNPJ/CPF do cedente"),
             QStringLiteral("tem mais de 14 dígitos: %1").arg(documento));
  // The document is aligned left here, so the CPF 12345678901 becomes "12345678901000", while the
  // lot header holds it in a numeric field of fifteen positions. The "1" in position 143 marks a
  // remittance; LerRetorno240 expects "2" there. The literal in 192 to 211 follows the test
  // setting, and reasons 81 and 82 are the bank's answers about that literal.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      // The document's digits first, zeros after them (a CPF is followed by "000").
      .L(19, 32, PreencheDireita(documento, 14, u'0'))
      .N(33, 36, SoDigitos(c.Agencia().right(4)), QStringLiteral("a agência"))
      .L(37, 47, codigo)
      .L(48, 48, d1)
      .Brancos(49, 52)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(59, 70, codigo.right(8), QStringLiteral("a conta"))
      .L(71, 71, d2)
      .L(72, 72, d3)
      .A(73, 102, c.Nome)
      .A(103, 142, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("030"))
      .Zeros(167, 171)
      .Brancos(172, 191)
      .A(192, 211, Boleto().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
      .Brancos(212, 240);
  // Repeats the beneficiary's data one position further on than the file header from the branch
  // onwards, because the document takes fifteen positions instead of fourteen. Offsets cannot be
  // copied from one header to the other. The lot number is fixed at "0001": there is one lot per
  // file.
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .L(12, 13, QStringLiteral("00"))
      .L(14, 16, QStringLiteral("020"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, documento, QStringLiteral("o CNPJ/CPF do cedente"))
      .N(34, 37, SoDigitos(c.Agencia().right(4)), QStringLiteral("a agência"))
      .L(38, 48, codigo)
      .L(49, 49, d1)
      .Brancos(50, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(60, 71, codigo.right(8), QStringLiteral("a conta"))
      .L(72, 72, d2)
      .L(73, 73, d3)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  // Two lines are returned as one text. If it is kept as one list entry, the trailer's test sees
  // only the first line, whose position 8 is "0", and does not count it as a title.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvCaixaEconomicaSICOB::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString codigo = CodigoOperacaoConta();
  // The records of the title's place in the list: 3i + 1 to 3i + 3.
  const int primeiro = 3 * Boleto().ListadeBoletos.IndexOf(&Titulo) + 1;
  // Taken once, so that segments P, Q and R of a title carry the same movement. Reason 92 is the
  // bank's refusal when they diverge.
  const QString movimento = cnab::CodigoMovimento(kMovimento240Sicob, Titulo.OcorrenciaOriginal.Tipo);
  // Fills the part common to the three segments; each of them continues at position 18. The first
  // title has records 1, 2 and 3, the second 4, 5 and 6. The title must be in ListadeBoletos,
  // since its index gives the number.
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };
  QString emissao;
  // The two characters fill positions 61 and 62 together. An issue mode without a case is refused
  // instead of leaving the field empty.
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
    default:
      RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), cnab::NomeEmissao(c.ResponEmissao));
  }
  // Ten digits and the check digit make the eleven positions of segment P. The fifteen-digit form
  // makes sixteen and is refused just below.
  const QString nosso = FormatarNossoNumero(Titulo) + CalcularDigitoVerificador(Titulo);
  const TDateTime vencimento = Titulo.Vencimento();
  const bool juros = Titulo.ValorMoraJuros > 0;
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  // Like the protest, an automatic write-off counts only when its date is after the due date.
  // Without it the segment carries "2" and 0 days.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > vencimento;
  const bool multa = Titulo.PercentualMulta > 0;
  QString especie = cnab::CodigoEspecie240(Titulo.EspecieDoc, 22);
  // A kind for which the shared lookup gives no code is sent as "99" rather than refused.
  if (especie.isEmpty()) especie = QStringLiteral("99");
  // The payer's kind; none is "0" without a document here and a blank in the second form.
  const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("1")
                         : s.Pessoa == pJuridica ? QStringLiteral("2")
                         : s.Pessoa == pOutras   ? QStringLiteral("9")
                                                 : QStringLiteral("0");
  const QString pessoa2 = s.Pessoa == pNenhum ? QStringLiteral(" ") : pessoa;

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  if (nosso.size() > 11)
    p.Recusa(47, 57, QStringLiteral("o nosso número com o dígito"),
             QStringLiteral("tem %1 dígitos e o segmento tem 11 posições: %2").arg(nosso.size()).arg(nosso));
  inicio(p, primeiro, QStringLiteral("P"));
  // An interest amount without a date starts the day after the due date: due on 10 May, interest
  // from 11 May. A discount without a date goes out with date 0 but keeps its "1" in position 142.
  // Protest and write-off days are counted from the due date. The title's identification in 196 to
  // 220 falls back to the document number when SeuNumero is blank, so a return can still be
  // matched.
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(24, 35, codigo.right(8), QStringLiteral("a conta"))
      .L(36, 36, CalcularDigitoCodigoCedente(false))
      .L(37, 37, CalcularDigitoAgenciaCodigo(false))
      .Brancos(38, 46)
      .N(47, 57, nosso, QStringLiteral("o nosso número com o dígito"))
      .L(58, 58, QStringLiteral("1"))
      .L(59, 59, QStringLiteral("1"))
      .L(60, 60, QStringLiteral("2"))
      .L(61, 62, emissao)
      .A(63, 73, Titulo.NumeroDocumento)
      .Brancos(74, 77)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .A(107, 108, especie)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, juros ? QStringLiteral("1") : QStringLiteral("0"))
      .Data(119, 126,
            !juros                     ? 0
            : Titulo.DataMoraJuros > 0 ? Titulo.DataMoraJuros
                                       : vencimento + 1,
            QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(142, 142, Titulo.ValorDesconto > 0 ? QStringLiteral("1") : QStringLiteral("0"))
      .Data(143, 150, Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0 ? Titulo.DataDesconto : 0,
            QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero.trimmed().isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero)
      .L(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
      .N(222, 223, protesto ? DiasEntre(vencimento, Titulo.DataProtesto()) : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
      .N(225, 227, baixa ? DiasEntre(vencimento, Titulo.DataBaixa) : 0, QStringLiteral("os dias de baixa"))
      .L(228, 229, QStringLiteral("09"))
      .Brancos(230, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  // A payer of kind pNenhum goes without a document, even if one is filled in, so that it agrees
  // with the "0" in position 18.
  q.L(18, 18, pessoa)
      .N(19, 33, s.Pessoa == pNenhum ? QString() : SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, pessoa2)
      .N(155, 169, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .A(170, 209, s.SacadoAvalista.NomeAvalista)
      .Brancos(210, 240);

  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  // The penalty is sent as a rate, marked "2", unlike the amount in CNAB 400. Taking the
  // percentage of 100.00 gives the rate with two decimals: 2% becomes 2.00, or 200 cents. Without
  // a penalty the code, date and value are all zero; with one but no date, it starts the day after
  // the due date.
  r.Brancos(18, 65)
      .L(66, 66, multa ? QStringLiteral("2") : QStringLiteral("0"))
      .Data(67, 74,
            !multa                 ? 0
            : Titulo.DataMulta > 0 ? Titulo.DataMulta
                                   : vencimento + 1,
            QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 240);
  // The three lines form one text that begins with segment P. The trailer recognises a title by
  // the eighth and fourteenth characters of its entry, so P has to stay first.
  return p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
}

QString TKvCaixaEconomicaSICOB::GerarRegistroTrailler240(const QStringList& Remessa) {
  // T: the header's entry and one per title (each title has one segment P).
  int titulos = 0;
  // Indexes 7 and 13 are positions 8 and 14, the record type and the segment letter. The titles
  // are counted from what was written, not from the title list.
  for (const QString& l : Remessa)
    if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"P") ++titulos;
  const int T = titulos + 1;
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // For two titles T is 3. The lot then has 3 x 3 - 1 = 8 records: its header, six segments and
  // its trailer. The file has 3 x 3 + 1 = 10, with the file header and file trailer added. A
  // further segment per title would break both formulas.
  cnab::InicioTrailerLote240(l, Numero, 3 * T - 1);
  l.Zeros(24, 46).Brancos(47, 69).Zeros(70, 92).Brancos(93, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  cnab::InicioTrailerArquivo240(a, Numero, 3 * T + 1);
  a.Brancos(30, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

void TKvCaixaEconomicaSICOB::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const int largura = TamanhoMaximoNossoNum;
  // The loop below sets the width for each title. The guard puts back the earlier value on each
  // way out, an exception included, so reading a file leaves no trace in later formatting.
  RestauraAoSair restaura([this, largura] { TamanhoMaximoNossoNum = largura; });
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // A field that cannot be read as a number gives -1, which is never the bank's number, so an
  // unreadable header is refused as well.
  if (h.Inteiro(77, 3, -1) != Numero) naoEDaCaixaSicob(b, Nome);
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(27, 4);
  const QString conta = h.Aparado(32, 8);
  // The check comes before the beneficiary is overwritten and the list cleared, so a return
  // refused here leaves both as they were.
  ValidarDadosRetorno(agencia, conta, false, QString());
  b.NumeroArquivo = int(h.Inteiro(101, 7, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // The file's beneficiary replaces the one set, whatever LeCedenteRetorno says.
  c.Nome = nome;
  c.SetAgencia(agencia);
  c.AgenciaDigito = h.Texto(31, 1);
  c.SetConta(conta);
  c.ContaDigito = h.Texto(40, 1);
  // The header holds the last seven digits of the beneficiary's code: the same code
  // is kept whole (it is what the account's register holds), another is the file's.
  const QString codigo = h.Texto(150, 7);
  // A set code of 87012345678 is compared as 2345678. If the header holds 2345678 the eleven
  // digits stay; with 9999999 the code becomes those seven digits. A code with fewer than seven
  // digits is widened before the comparison.
  const QString nosso = SoDigitos(c.CodigoCedente);
  if ((nosso.size() >= 7 ? nosso.right(7) : PreencheEsquerda(nosso, 7)) != codigo) c.CodigoCedente = codigo;
  b.ListadeBoletos.Clear();
  // Starts after the header and stops before the last line, which is taken as the trailer. A file
  // with only those two lines gives an empty list. The line number passed on is i + 1, so messages
  // count from 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // "7" and "1" are the two detail types the remittance writes. Other lines are skipped without
    // a message.
    if (!l.Linha().startsWith(u'7') && !l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    const QString carteira = carteiraDoCodigoSicob(l.Texto(107, 2));
    t->SetCarteira(carteira);
    // The width depends on the title's wallet, so it has to be set after SetCarteira and before
    // the own number is stored further down.
    TamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t->Carteira(), QString(), c.Convenio);
    t->SeuNumero = l.Texto(39, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const qint64 codigo = l.Inteiro(109, 2, 0);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(codigo));
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Positions 87 and 88 are read as a reason only for occurrences 2 to 10. The text and its
    // description are appended together, so the same index in both lists belongs to the same
    // reason.
    if (codigo >= 2 && codigo <= 10) {
      const int motivo = int(l.InteiroEstrito(87, 2, QStringLiteral("o motivo")));
      t->MotivoRejeicaoComando.append(l.Texto(87, 2));
      t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->SetNossoNumero(l.Texto(63, 11));
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    if (l.Inteiro(176, 6, 0) != 0) t->DataCredito = l.Data(294, 6, ano);
  }
}

void TKvCaixaEconomicaSICOB::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const int largura = TamanhoMaximoNossoNum;
  // The width changes while segments T are read, and the guard restores it even if a line is
  // refused halfway.
  RestauraAoSair restaura([this, largura] { TamanhoMaximoNossoNum = largura; });
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // A return file by position 143 alone: the bank's number plays no part.
  if (h.Texto(143, 1) != u"2") naoEDaCaixaSicob(b, Nome);
  const QString agencia = h.Aparado(53, 5);
  const QString conta = h.Aparado(63, 8);
  const QString digitoConta = h.Texto(72, 1);
  // The headers name the beneficiary by document, branch and account alone, and the
  // segments T by the branch only. The account field holds the last digits of his
  // code, which has no digit apart (the one at 72 is the account's).
  b.NomeiaContaRetorno(agencia, conta);
  const QString nome = h.Aparado(73, 30);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
  // A zero field means the lot has no credit date; the value already held is then kept.
  if (lote.Inteiro(200, 8, 0) != 0) b.DataCreditoLanc = lote.Data(200, 8, ano);
  const TKvPessoaCedente tipoInscricao = lote.Inteiro(18, 1, 0) == 1 ? pFisica : pJuridica;
  // The field has fifteen positions for both kinds. A CNPJ is its last fourteen digits and a CPF
  // its last eleven, positions 23 to 33, so the leading fill never reaches the comparison. A type
  // other than 1 is read as a company.
  const QString documento =
      tipoInscricao == pJuridica ? lote.Aparado(19, 15).right(14) : lote.Aparado(23, 11).right(11);
  // Runs before the beneficiary's fields and the title list are touched. The file's number and
  // dates have been stored by then.
  ValidarDadosRetorno(agencia, conta, false, documento);
  c.TipoInscricao = tipoInscricao;
  // Unlike the CNAB 400 reader, this one replaces the beneficiary's data only on request; the
  // registration type above is set either way. The branch digit is not taken from the file and
  // becomes "0".
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }
  b.ListadeBoletos.Clear();
  // Holds the title opened by the latest segment T. It stays null until the first one, so the lot
  // header, where the loop starts, and a segment U without a T before it are skipped.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") t = b.CriarTituloNaLista();
    if (!t) continue;
    if (segmento == u"T") {
      // As in the other reader, the width must be known before the own number is cut to it and
      // stored.
      TamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t->Carteira(), QString(), c.Convenio);
      t->SeuNumero = l.Texto(59, 11);
      t->NumeroDocumento = l.Texto(106, 25);
      t->SetNossoNumero(l.Texto(47, 10).right(TamanhoMaximoNossoNum));
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // A blank reason is none, as "00" is.
      const QString motivo = l.Texto(214, 2);
      if (!motivo.trimmed().isEmpty() && motivo != u"00") {
        t->MotivoRejeicaoComando.append(motivo);
        // The number is translated with the type just found, because the same reason number has
        // different texts for a refusal, a settlement and a fee.
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(l.Inteiro(214, 2, 0))));
      }
      t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->ValorDespesaCobranca = l.Valor(199, 15);
    } else if (segmento == u"U") {
      // Segment U completes the title of the T before it, so the order of lines in the file
      // matters. Zero dates are left out instead of being stored, while the amounts are stored
      // even when they are zero.
      if (l.Inteiro(138, 8, 0) != 0) t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Inteiro(146, 8, 0) != 0) t->DataCredito = l.Data(146, 8, ano);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorRecebido = l.Valor(78, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
    }
  }
}

// The document of the first lot header, the file header's branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvCaixaEconomicaSICOB::BeneficiarioRetorno240(const QString&) {
  // These positions must stay equal to those LerRetorno240 reads: 19 to 33 of the lot header, 53
  // to 57 and 63 to 70 of the file header. Otherwise the beneficiary named here and the one read
  // there would come from different fields.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 63, 8)};
}

TKvBancoClass::ContaSegmentoT240 TKvCaixaEconomicaSICOB::ContaDoSegmentoT240() {
  ContaSegmentoT240 p;
  // Width 0 states that segment T carries no account to compare; it names the beneficiary by the
  // branch alone.
  p.LarguraConta = 0;
  return p;
}

}  // namespace kvboleto
