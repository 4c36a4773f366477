/*
 * Serves bank 021 with the own number's digits, the free field and bar code, remittances in CNAB
 * 400 and 240, and the reading of both returns. Kinds of occurrence and the bank's codes are
 * translated through the tables at the top. The 240 remittance keeps its lot counts in members:
 * the header clears them, each title adds to them and the trailer writes them, so they must be
 * called in that order. The 400 records number themselves by the size of the list they are
 * appended to. Both returns refuse a file of another bank, check or take over the beneficiary, and
 * then rebuild the slip list.
 */
#include "finance/boleto/banks/KvBancoBanestes.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using CodigoBanestes = cnab::CodigoTipo;
using TextoBanestes = cnab::TextoCodigo;

// Return codes and their kinds, both layouts and both ways; a kind without a row is "02".
const CodigoBanestes kOcorrenciasBanestes[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoSegundaViaInstrumentoProtesto},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {40, toRetornoAlteracaoSeuNumero},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoAlterarSacadorAvalista},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {98, toRetornoProtestado},
    {99, toRetornoRemessaRejeitada},
};

// TipoOcorrenciaToDescricao reaches these texts through the code, not the kind, so this table must
// hold the same codes as kOcorrenciasBanestes. A code added only there would leave its kind with
// an empty description.
const TextoBanestes kDescricoesBanestes[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Transferência de Carteira - Entrada"},
    {5, u"05-Transferencia Carteira - Baixa"},
    {6, u"06-Liquidação"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, u"09-Baixa"},
    {11, u"11-Título em Carteira(Em Ser)"},
    {12, u"12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, u"13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, u"14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, u"17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, u"19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, u"20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, u"21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, u"22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, u"23-Remessa a Cartório"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, u"28-Débito de Tarifas/Custas"},
    {29, u"29-Ocorrência do Sacado"},
    {30, u"30-Alteração de Outros Dados Rejeitada"},
    {33, u"33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, u"34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, u"35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, u"40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, u"42-Confirmação da Alteração dos Dados do Sacado"},
    {43, u"43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, u"51-Título DDA Reconhecido pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido pelo Sacado"},
    {53, u"53-Título DDA Recusado pela CIP"},
    {98, u"98-Instrução de Protesto Processada"},
    {99, u"99-Remessa Rejeitada"},
};

// Its reasons beyond the layout's 1 to 68 (cnab::kMotivosRejeicao240).
const TextoBanestes kMotivosRejeicaoBanestes[] = {
    {69, u"DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {70, u"DÉBITO NÃO AGENDADO - SACADO NÃO CONSTA DO CADASTRO DE AUTORIZANTE"},
    {71, u"DÉBITO NÃO AGENDADO - CEDENTE NÃO AUTORIZADO PELO SACADO"},
    {72, u"DÉBITO NÃO AGENDADO - CEDENTE NÃO PARTICIPA DA MODALIDADE DÉBITO AUTOMÁTICO"},
    {73, u"DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
    {74, u"DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
    {75, u"DÉBITO NÃO AGENDADO, CONFORME SEU PEDIDO, TÍTULO NÃO REGISTRADO"},
    {76, u"DÉBITO NÃO AGENDADO, TIPO/NUM. INSCRIÇÃO DO DEBITADO, INVÁLIDO"},
    {77, u"TRANSFERÊNCIA PARA DESCONTO NÃO PERMITIDA PARA A CARTEIRA DO TÍTULO"},
    {78, u"DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DÉBITO AUTOMÁTICO"},
    {79, u"DATA JUROS DE MORA INVÁLIDO"},
    {80, u"DATA DO DESCONTO INVÁLIDA"},
    {81, u"TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {82, u"TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {83, u"LIMITE EXCEDIDO"},
    {84, u"NÚMERO AUTORIZAÇÃO INEXISTENTE"},
    {85, u"TÍTULO COM PAGAMENTO VINCULADO"},
    {86, u"SEU NÚMERO INVÁLIDO"},
    {92, u"SACADO ELETRÔNICO - DDA"},
    {98, u"ERRO NA FORMAÇÃO DO CARNÊ"},
};

// Errors of the whole file; a code without a row has no text.
const TextoBanestes kMotivosArquivoBanestes[] = {
    {1, u"REMESSA EM DUPLICIDADE"},
    {2, u"ERRO NA SEQUÊNCIA DO REGISTRO"},
    {3, u"CÓDIGO DO BANCO INVÁLIDO"},
    {4, u"CEDENTE NÃO CADASTRADO"},
    {5, u"REGISTRO NÃO É HEADER"},
    {6, u"ARQUIVO NAO É REMESSA"},
    {7, u"SERVIÇO NÃO É COBRANCA"},
    {8, u"CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {9, u"CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {10, u"ERRO NA SEQUÊNCIA DO LOTE"},
    {11, u"NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
    {12, u"FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
    {13, u"NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
    {14, u"ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
    {15, u"NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
    {16, u"ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
    {17, u"CÓDIGO DO SEGMENTO FORA DE ORDEM"},
    {18, u"CÓDIGO DO REGISTRO FORA DE ORDEM"},
    {19, u"CÓDIGO DO REGISTRO INVÁLIDO"},
    {99, u"OUTROS MOTIVOS"},
};

// Movement codes for the 240 remittance alone. The numbers do not carry over to the 400 layout: 7
// grants a discount here, while there 7 changes the company's own data and the discount is 12. A
// kind without a row goes out as "01".
const CodigoBanestes kMovimento240Banestes[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {12, toRemessaAlterarJurosEMora},
    {13, toRemessaNaoCobrarJurosMora},
    {14, toRemessaAlterarValorPercentualMulta},
    {15, toRemessaDispensarCobrancaDeMulta},
    {16, toRemessaAlterarValorDataDeDesconto},
    {18, toRemessaAlterarValorDeAbatimento},
    {21, toRemessaAlterarNumeroDoTituloDoBeneficiario},
    {23, toRemessaAlterarDadosPagador},
    {24, toRemessaAlterarDadosSacadorAvalista},
    {30, toRemessaRecusaAlegacaoDoPagador},
    {31, toRemessaAlterarOutrosDados},
    {33, toRemessaAlterarDadosRateioDeCredito},
    {34, toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito},
    {35, toRemessaPedidoDeDesagendamentoDoDebitoAutomatico},
};

// Instruction codes for the 400 remittance. TipoOcorrenciaToCodRemessa picks between this table
// and the one above by the layout in use, so a new kind usually needs a row in both, each with its
// own number.
const CodigoBanestes kInstrucao400Banestes[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {12, toRemessaConcederDesconto},
    {13, toRemessaCancelarDesconto},
    {14, toRemessaAlterarValorDataDeDesconto},
    {15, toRemessaAlterarValorPercentualMulta},
    {16, toRemessaDispensarCobrancaDeMulta},
    {17, toRemessaAlterarJurosEMora},
    {18, toRemessaCancelarInstrucaoProtesto},
    {19, toRemessaAlterarValorDeAbatimento},
    {20, toRemessaCancelarInstrucaoProtestoBaixa},
    {23, toRemessaAlterarDadosPagador},
    {24, toRemessaAlterarDadosSacadorAvalista},
};

// The modulo-11 digit of the bank's own number: weights 2 to 13 from the right, 0 for
// a remainder of 0 or 1.
int modulo11Banestes(const QString& Digitos) {
  // Worked example for "00000001": only the last digit counts, 1 times 2 is 2, the remainder of 2
  // by 11 is 2, and the digit is 11 - 2 = 9. The characters are turned into numbers by subtracting
  // '0', so the text must hold digits only; CalcularDigitoVerificador checks that first.
  int soma = 0, peso = 2;
  for (qsizetype i = Digitos.size() - 1; i >= 0; --i) {
    soma += (Digitos.at(i).unicode() - u'0') * peso;
    // The weight starts again at 2 after 13, which takes more than twelve digits. An eight-digit
    // own number gets no further than 9, or 10 once its first check digit is appended.
    peso = peso == 13 ? 2 : peso + 1;
  }
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0. The
  // second digit of the free field treats a remainder of 1 differently, so the two calculations
  // cannot share this function.
  const int r = soma % 11;
  return r <= 1 ? 0 : 11 - r;
}

// Reads a whole number and gives back Padrao when the text cannot be read as one. Callers choose
// the fallback so that it cannot be taken for a real value: -1 where 0 might match something, 0
// where it simply falls to the default case.
qint64 inteiroBanestes(const QString& Texto, qint64 Padrao) {
  qint64 n = 0;
  return LeInteiro(Texto, n) ? n : Padrao;
}

// value() gives an empty string for an index past the end of the list, so a slip with fewer than
// five messages can be written without checking its count.
QString linhaMensagemBanestes(const TKvTitulo& Titulo, int Indice) { return Titulo.Mensagem.value(Indice); }

}  // namespace

// The sizes set here fit the fixed positions used below: eight digits of own number and eleven of
// account fill positions 1 to 8 and 9 to 19 of the free field. The two layout versions are written
// into the 240 file and lot headers. Changing a size means going through those positions too.
TKvBancoBanestes::TKvBancoBanestes(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 3;
  Nome = QStringLiteral("Banestes");
  Numero = 21;
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 3;
  TamanhoConta = 11;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 40;
}

// Accepts whatever layout is asked for; the parameter is left unnamed because the answer does not
// depend on it.
bool TKvBancoBanestes::EscreveRemessa(TKvLayoutRemessa) const { return true; }
// Left empty on purpose of the override: no check is made on the branch digit, nor on the account
// digit below, so a beneficiary without them passes. The account digit, when there is one, still
// becomes part of the 400 account field.
void TKvBancoBanestes::ValidarAgenciaDigito() {}
void TKvBancoBanestes::ValidarContaDigito() {}

// Gives two digits, the second calculated over the own number with the first already appended, so
// their order matters. For "00000001" the first is 9; then "000000019" gives 9 x 2 + 1 x 3 = 21,
// remainder 10, digit 1, and the result is "91".
QString TKvBancoBanestes::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const QString nn = Titulo.NossoNumero();
  // An empty own number would otherwise add up to 0 and yield the digits "00", and a letter would
  // enter the sum as a meaningless number, so both are refused before any arithmetic.
  if (!SoTemDigitos(nn) || nn.isEmpty())
    RecusaValor(Titulo, QStringLiteral("o nosso número"), nn);
  const int d1 = modulo11Banestes(nn);
  const int d2 = modulo11Banestes(nn + QString::number(d1));
  return QString::number(d1) + QString::number(d2);
}

// Printed form of the own number, for instance "00000001-91". The digits are calculated anew at
// each call and not stored in the title.
QString TKvBancoBanestes::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// Branch and account are joined without their check digits, and the title plays no part in it.
QString TKvBancoBanestes::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'/' + c.Conta();
}

// Builds the 25 digits of the free field: own number (8), account (11), modality (1), bank (3) and
// two check digits. A beneficiary with a blank modality gets "4". The record is built for exactly
// 23 positions, and the two loops below count on that length.
QString TKvBancoBanestes::MontarChaveCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const QString modalidade = c.Modalidade.trimmed().isEmpty() ? QStringLiteral("4") : c.Modalidade.trimmed();
  TRegistroCnab r = Registro(23, QStringLiteral("chave do campo livre"), &Titulo);
  r.N(1, 8, Titulo.NossoNumero().trimmed(), QStringLiteral("o nosso número"))
      .N(9, 19, c.Conta().trimmed(), QStringLiteral("a conta"))
      .N(20, 20, modalidade, QStringLiteral("a modalidade"))
      .N(21, 23, Numero, QStringLiteral("o número do banco"));
  const QString s = r.Texto();
  int soma = 0;
  // Modulo-10 sum: the first, third and every other digit up to the 23rd is doubled, and a product
  // above 9 loses 9, so 7 becomes 14 and then 5. That equals adding the product's two digits.
  for (int i = 0; i < 23; ++i) {
    int p = (s.at(i).unicode() - u'0') * (i % 2 == 0 ? 2 : 1);
    soma += p > 9 ? p - 9 : p;
  }
  int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
  static const int pesos[6] = {7, 6, 5, 4, 3, 2};
  // The second digit is modulo 11 over the 23 digits plus the first check digit, with weights 7
  // down to 2 repeated four times. Take 00000004, 00000000001, 4 and 021: the first sum is 14, so
  // d1 is 6; the second sum is 78, remainder 1, so d1 is raised to 7; the sum becomes 80,
  // remainder 3, and the field ends in "78".
  for (;;) {
    const QString t = s + QString::number(d1);
    int soma2 = 0;
    for (int i = 0; i < 24; ++i) soma2 += (t.at(i).unicode() - u'0') * pesos[i % 6];
    const int resto = soma2 % 11;
    // A remainder of 1 would ask for the digit 10, so the first digit is raised, 9 going round to
    // 0, and the sum is taken again. Since d1 has weight 2, the raise moves the remainder from 1
    // to 3, and the step from 9 to 0 moves it to 5. The loop therefore ends by its second pass.
    if (resto == 1) {
      d1 = (d1 + 1) % 10;
      continue;
    }
    return t + QString::number(resto == 0 ? 0 : 11 - resto);
  }
}

// Keeps the free field in ChaveCampoLivre as a side effect, so that member holds the value of the
// last title handled here, not of a particular one.
QString TKvBancoBanestes::MontarCodigoBarras(const TKvTitulo& Titulo) {
  ChaveCampoLivre = MontarChaveCampoLivre(Titulo);
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, ChaveCampoLivre);
  // The body has 43 positions and lacks the bar code's own check digit. The digit is calculated
  // over the whole body and then put in after the fourth character, which moves the due factor,
  // the amount and the free field one place to the right.
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBanestes::CodOcorrenciaToTipo(int Codigo) {
  // A code without a row becomes toRetornoOutrasOcorrencias, so a return line with an unlisted
  // code is still read. Its reasons are then looked up among the whole-file errors, as
  // CodMotivoRejeicaoToDescricao does for that kind.
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  return cnab::TipoDoCodigo(kOcorrenciasBanestes, Codigo, t) ? t : toRetornoOutrasOcorrencias;
}

QString TKvBancoBanestes::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoDoTipo(kOcorrenciasBanestes, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Goes from kind to code and from code to text: toRetornoLiquidado gives "06", read as 6, which
// finds "06-Liquidação".
QString TKvBancoBanestes::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesBanestes, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

// The same reason number means different things for different kinds, so the kind chooses the
// table: 3 is a wrong bank code among the whole-file errors but belongs to other lists for a
// settlement or a charge. Within the kinds listed, a number without text gets MotivoSemDescricao;
// the whole-file errors and the kinds not listed give an empty string instead.
QString TKvBancoBanestes::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  switch (Tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado:
      // The layout's common reasons are tried first and the bank's own only when they have no
      // text, so a number present in both would show the common one.
      t = cnab::TextoDoCodigo(cnab::kMotivosRejeicao240, Codigo);
      if (!t) t = cnab::TextoDoCodigo(kMotivosRejeicaoBanestes, Codigo);
      break;
    case toRetornoBaixado:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
      t = cnab::TextoDoCodigo(cnab::kMotivosLiquidacaoBaixa240, Codigo);
      break;
    case toRetornoDebitoTarifas:
    case toRetornoTarifaOcorrencias: t = cnab::TextoDoCodigo(cnab::kMotivosTarifa240, Codigo); break;
    case toRetornoOutrasOcorrencias: {
      const char16_t* a = cnab::TextoDoCodigo(kMotivosArquivoBanestes, Codigo);
      return a ? QString::fromUtf16(a) : QString();
    }
    default: return QString();
  }
  return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
}

// The answer depends on LayoutRemessa of the boleto component, not on which method is calling. It
// must be c240 before the 240 segments are written, or they would carry 400 instruction numbers;
// any other value uses the 400 table.
QString TKvBancoBanestes::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  const int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kMovimento240Banestes, Tipo)
                                               : cnab::CodigoDoTipo(kInstrucao400Banestes, Tipo);
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

// ---- CNAB 400 remittance ----

namespace {

// Characters 2 to 11 of the account and its digit: the bank's account field.
QString contaBanestes400(const TKvCedente& C) { return C.Conta().trimmed().mid(1, 10) + C.ContaDigito.trimmed(); }

}  // namespace

// The remittance number is not used, as this header does not carry it. The record is fixed as
// 000001 and so must be the first in the list. The account field drops the first of the account's
// eleven characters and adds the digit: 00012345678 with digit 9 is written 00123456789.
void TKvBancoBanestes::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 37, contaBanestes400(c), QStringLiteral("a conta"))
      .Brancos(38, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .L(80, 87, QStringLiteral("BANESTES"))
      .Brancos(88, 94)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Writes one detail record and appends it to the list. Everything that depends on a choice is
// settled first, so the long chain below only places values in their positions.
void TKvBancoBanestes::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString codigoEmissao, tipoEmissao;
  // The emission code and the emission type always go together: the client prints ("00501" and
  // "01") or the bank does ("00000" and "21"). Any other arrangement is refused, because both
  // fields would otherwise be left empty.
  switch (c.ResponEmissao) {
    case tbCliEmite:
    case tbBancoNaoReemite:
      codigoEmissao = QStringLiteral("00501");
      tipoEmissao = QStringLiteral("01");
      break;
    case tbBancoEmite:
    case tbBancoReemite:
      codigoEmissao = QStringLiteral("00000");
      tipoEmissao = QStringLiteral("21");
      break;
    default: RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), QStringLiteral("pré-emitido pelo banco"));
  }
  // A protest date counts only when it falls after the due date. On or before it, the title is
  // written with its two plain instructions instead.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  // Without a guarantor's document the type is "0", whatever kind of person is set. With one, it
  // is "1" for a person, "2" for a company and "9" for the rest.
  QString tipoAvalista = QStringLiteral("0");
  if (!s.SacadoAvalista.CNPJCPF.isEmpty())
    tipoAvalista = s.SacadoAvalista.Pessoa == pFisica     ? QStringLiteral("1")
                   : s.SacadoAvalista.Pessoa == pJuridica ? QStringLiteral("2")
                                                          : QStringLiteral("9");
  const QString cnpj = SoDigitos(c.CNPJCPF());
  const QString cep = SoDigitos(s.CEP);

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The lengths are tested on the digits alone, so punctuation does not count: 29000-000 has eight
  // digits and passes. The document is tested before it is padded, since padding to 14 only fills
  // up what is short.
  if (cnpj.size() > 14) r.Recusa(4, 17, QStringLiteral("o CNPJ/CPF do cedente"), QStringLiteral("tem mais de 14 dígitos"));
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  // The fine is calculated as cents of its percentage over 100.00, which gives the percentage with
  // two decimals: 2% of 100.00 is 2.00, so 200 is written. The own number and its two digits fill
  // ten positions, 00000001 and 91 going out as 0000000191.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      // The document zero-filled on the right, as the bank takes it.
      .L(4, 17, PreencheDireita(cnpj, 14, QLatin1Char('0')))
      .N(18, 28, contaBanestes400(c), QStringLiteral("a conta"))
      .Brancos(29, 37)
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 72, PreencheDireita(Titulo.NossoNumero().left(8) + CalcularDigitoVerificador(Titulo), 10, QLatin1Char('0')))
      .L(73, 73, Titulo.PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0"))
      .N(74, 82, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
      .Brancos(83, 88)
      .L(89, 90, QStringLiteral("00"))
      .L(91, 92, QStringLiteral("00"))
      .L(93, 93, tipoAvalista)
      .N(94, 107, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      // The wallet in one position: 13 is written "1", as the bank's layout has it.
      .A(108, 108, QString::number(inteiroBanestes(Titulo.Carteira().trimmed(), 0)))
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .L(127, 129, QStringLiteral("000"))
      .Valor(130, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, codigoEmissao)
      .L(148, 149, tipoEmissao)
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // Positions 157 to 160 have two readings. With a protest they hold "P6" and the days from due
  // date to protest, so a title due on the 10th and protested on the 15th gets 5. Otherwise they
  // hold the title's own two instructions, which the protest therefore replaces.
  if (protesto)
    r.L(157, 158, QStringLiteral("P6"))
        .N(159, 160, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else
    r.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  // A discount date before 1 January 2000 is passed as 0, so an unset date does not go out as a
  // real day. The record number is the list's size plus one: with only the header in the list, the
  // first title is 2. The list must therefore hold one entry per record and nothing else.
  r.L(161, 161, Titulo.CodigoJuros == cjValorDia ? QStringLiteral("0") : QStringLiteral("1"))
      .Valor(162, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, s.Pessoa == pFisica ? QStringLiteral("01") : s.Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("99"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, cep)
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 391, linhaMensagemBanestes(Titulo, 0))
      .L(392, 393, QStringLiteral("00"))
      .L(394, 394, QStringLiteral("0"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 remittance ----

QString TKvBancoBanestes::GerarRegistroHeader240(int NumeroRemessa) {
  // All lot counters and totals restart here, before anything is written. Without this, a second
  // remittance from the same object would go on numbering from the first and its trailer would add
  // both together.
  SequencialRegistroLote = 0;
  QtdTitulosCarteira01 = QtdTitulosOutrasCarteiras = QtdTitulosCarteira13 = 0;
  ValorTitulosCarteira01 = ValorTitulosOutrasCarteiras = ValorTitulosCarteira13 = Currency();
  const TKvCedente& c = Cedente();
  const QString tipo = c.TipoInscricao == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  // The clock is read once, so the file header and the lot header cannot show different days when
  // the remittance is made around midnight.
  const TDateTime agora = Boleto().Agora();
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // The first eight positions join the bank 021, the lot 0000 and the record type 0; the lot
  // header below carries 021, 0001 and 1. LerRetorno240 tells the records apart by that same
  // eighth position.
  a.L(1, 8, QStringLiteral("02100000"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(33, 52)
      .L(53, 57, QStringLiteral("00000"))
      .Brancos(58, 58)
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .L(71, 72, QStringLiteral("00"))
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("BANESTES"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do arquivo"))
      .L(167, 171, QStringLiteral("00000"))
      .L(172, 178, QStringLiteral("REMESSA"))
      .Brancos(179, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.L(1, 3, QStringLiteral("021"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(34, 53)
      .L(54, 58, QStringLiteral("00000"))
      .Brancos(59, 59)
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .L(72, 72, QStringLiteral("0"))
      .Brancos(73, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  // Two records come back as one string, parted by a line break and with none at the end. The
  // segments and the trailers are returned the same way.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Writes the four segments P, Q, R and S of one title as a single string and then adds the title
// to the lot's counts. It relies on GerarRegistroHeader240 having cleared those counts.
QString TKvBancoBanestes::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  const QString carteira = Titulo.Carteira();
  // -1 stands for a wallet that is not a number, so it matches none of the cases compared below,
  // and the text itself is used as the code.
  const qint64 numeroCarteira = inteiroBanestes(carteira.trimmed(), -1);
  // The wallet's code in its one position: 1 and 11 are "1", 13 is "3", others as they are.
  const QString codigoCarteira = numeroCarteira == 1 || numeroCarteira == 11 ? QStringLiteral("1")
                                 : numeroCarteira == 13                     ? QStringLiteral("3")
                                                                            : carteira;
  // A document kind the layout's table does not know goes out as "99" and does not stop the
  // remittance.
  QString especie = cnab::CodigoEspecie240(Titulo.EspecieDoc, 24);
  if (especie.isEmpty()) especie = QStringLiteral("99");
  QString protesto;
  // A protest code chosen on the title wins over its dates, so cnNaoProtestar gives "3" even if a
  // protest date is set. Only without such a code do the date and the number of days decide, and
  // both must be above zero.
  switch (Titulo.CodigoNegativacao) {
    case cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case cnCancelarProtestoAutomatico: protesto = QStringLiteral("9"); break;
    default:
      // No protest code chosen: a protest date of its own still asks for the protest.
      protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0
                     ? (Titulo.TipoDiasProtesto == diUteis ? QStringLiteral("2") : QStringLiteral("1"))
                     : QStringLiteral("0");
  }
  // Automatic write-off is asked for only when its date falls after the due date; segment P then
  // carries "1" and the days between them. In all other cases it carries "2" and 0 days.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento();
  // For these two kinds the discount date is written as zero, so a date left over on the title
  // does not reach the bank.
  auto semDesconto = [](TKvTipoDesconto t) { return t == tdSemDesconto || t == tdCancelamentoDesconto; };
  // A title without an interest code of its own (the program's slips carry the
  // interest as an amount per day) still tells the bank its kind: "1" per day, "2"
  // monthly, "3" without interest; a blank code is refused by the bank.
  const QString codigoMora = DefineCodigoMoraJuros(Titulo);
  // Each title takes four consecutive numbers in the lot: the first has 1 to 4, the second 5 to 8.
  // SequencialRegistroLote itself moves only at the end, once the texts are ready.
  const int primeiro = SequencialRegistroLote + 1;
  // Writes the opening positions shared by the four segments, all with the same movement code.
  // Inside the lambda the parameter Registro hides the method of that name, so no new record can
  // be started there.
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, primeiro, QStringLiteral("P"));
  // The field has one position, and only wallets 1, 11 and 13 are shortened to fit. Wallet 12, for
  // example, stays "12" and is refused here instead of losing a digit.
  if (codigoCarteira.trimmed().size() > 1)
    p.Recusa(58, 58, QStringLiteral("a carteira"), QStringLiteral("não cabe em uma posição: %1").arg(codigoCarteira));
  // Emission is looser here than in the 400 record: whatever is neither tbCliEmite nor
  // tbBancoEmite is written as "4" and not refused. The interest date is zeroed when the interest
  // code is "3", so that a title without interest does not carry a date for it.
  p.L(18, 22, QStringLiteral("00000"))
      .Brancos(23, 23)
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .L(36, 36, QStringLiteral("0"))
      .Brancos(37, 37)
      .N(38, 47, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número"))
      .Brancos(48, 57)
      .A(58, 58, codigoCarteira.trimmed())
      .L(59, 59, QStringLiteral("1"))
      .Brancos(60, 60)
      .L(61, 61, c.ResponEmissao == tbCliEmite     ? QStringLiteral("2")
                 : c.ResponEmissao == tbBancoEmite ? QStringLiteral("1")
                                                   : QStringLiteral("4"))
      .L(62, 62, c.IdentDistribuicao == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .L(107, 108, especie)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .A(118, 118, codigoMora)
      .Data(119, 126, codigoMora == u"3" ? 0 : Titulo.DataMoraJuros, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .N(142, 142, TipoDescontoToString(Titulo.TipoDesconto), QStringLiteral("o tipo de desconto"))
      .Data(143, 150, semDesconto(Titulo.TipoDesconto) ? 0 : Titulo.DataDesconto, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, protesto)
      .N(222, 223, Titulo.DiasDeProtesto, QStringLiteral("os dias de protesto"))
      .L(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
      .N(225, 227, baixa ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0, QStringLiteral("os dias para baixa"))
      .L(228, 229, QStringLiteral("09"))
      .L(230, 239, QStringLiteral("0000000000"))
      .Brancos(240, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  // Only a company is "2"; every other payer is written as "1". For the guarantor, whoever is
  // neither a person nor a company gets "0".
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, s.SacadoAvalista.Pessoa == pFisica     ? QStringLiteral("1")
                   : s.SacadoAvalista.Pessoa == pJuridica ? QStringLiteral("2")
                                                          : QStringLiteral("0"))
      .N(155, 169, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .A(170, 209, s.SacadoAvalista.NomeAvalista)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 218)
      .L(219, 222, QStringLiteral("0000"))
      .Brancos(223, 240);

  // The fine's value is written only for a percentage above zero, in the same form as in the 400
  // record: 2% goes out as 200.
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  r.N(18, 18, TipoDescontoToString(Titulo.TipoDesconto2), QStringLiteral("o tipo do segundo desconto"))
      .Data(19, 26, semDesconto(Titulo.TipoDesconto2) ? 0 : Titulo.DataDesconto2, QStringLiteral("ddmmyyyy"))
      .Valor(27, 41, Titulo.ValorDesconto2, QStringLiteral("o segundo desconto"))
      .L(42, 42, QStringLiteral("0"))
      .L(43, 50, QStringLiteral("00000000"))
      .Zeros(51, 65)
      .L(66, 66, Titulo.CodigoMulta == cmValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(67, 74, Titulo.DataMulta, QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 99)
      .A(100, 139, linhaMensagemBanestes(Titulo, 0))
      .A(140, 179, linhaMensagemBanestes(Titulo, 1))
      .Brancos(180, 199)
      .L(200, 207, QStringLiteral("00000000"))
      .L(208, 210, QStringLiteral("000"))
      .L(211, 215, QStringLiteral("00000"))
      .Brancos(216, 216)
      .Zeros(217, 228)
      .L(229, 231, QStringLiteral("000"))
      .Brancos(232, 240);

  TRegistroCnab sg = Registro(240, QStringLiteral("segmento S"), &Titulo);
  inicio(sg, primeiro + 3, QStringLiteral("S"));
  sg.L(18, 18, QStringLiteral("3"));
  // Five messages of 40 characters lie side by side: the first in 19 to 58, the fifth in 179 to
  // 218, which is why the blanks start at 219. The first two are also in segment R.
  for (int i = 0; i < 5; ++i) sg.A(19 + 40 * i, 58 + 40 * i, linhaMensagemBanestes(Titulo, i));
  sg.Brancos(219, 240);

  // The text is completed before any counter changes. If building a record throws, the lot's
  // numbers and totals stay as they were and do not count a title that was never written.
  const QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto() +
                        QStringLiteral("\r\n") + sg.Texto();
  SequencialRegistroLote += 4;
  // This grouping for the trailer is separate from the one-position code in segment P. Wallet 11
  // is written as "1" there but counted among the others here, while 3 and 13 share one total.
  // Each title falls into exactly one group.
  if (carteira == u"01") {
    ++QtdTitulosCarteira01;
    ValorTitulosCarteira01 = ValorTitulosCarteira01 + Titulo.ValorDocumento();
  } else if (carteira != u"13" && numeroCarteira != 3) {
    ++QtdTitulosOutrasCarteiras;
    ValorTitulosOutrasCarteiras = ValorTitulosOutrasCarteiras + Titulo.ValorDocumento();
  } else {
    ++QtdTitulosCarteira13;
    ValorTitulosCarteira13 = ValorTitulosCarteira13 + Titulo.ValorDocumento();
  }
  return texto;
}

// The totals come from the members and not from the list passed in, so this must follow the last
// title and come before the next header. The two added to the segments are the lot's own header
// and trailer: two titles make 8 segments and a count of 10.
QString TKvBancoBanestes::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  l.L(1, 8, QStringLiteral("02100015"))
      .Brancos(9, 17)
      .N(18, 23, SequencialRegistroLote + 2, QStringLiteral("a quantidade de registros do lote"))
      .N(24, 29, QtdTitulosOutrasCarteiras, QStringLiteral("os títulos das outras carteiras"))
      .Valor(30, 46, ValorTitulosOutrasCarteiras, QStringLiteral("o valor das outras carteiras"))
      .L(47, 49, QStringLiteral("000"))
      .L(50, 55, QStringLiteral("000000"))
      .Zeros(56, 72)
      .L(73, 75, QStringLiteral("000"))
      .N(76, 81, QtdTitulosCarteira13, QStringLiteral("os títulos da carteira 13"))
      .Valor(82, 98, ValorTitulosCarteira13, QStringLiteral("o valor da carteira 13"))
      .L(99, 101, QStringLiteral("000"))
      .N(102, 107, QtdTitulosCarteira01, QStringLiteral("os títulos da carteira 01"))
      .Valor(108, 124, ValorTitulosCarteira01, QStringLiteral("o valor da carteira 01"))
      .L(125, 127, QStringLiteral("000"))
      .Brancos(128, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  a.L(1, 3, QStringLiteral("021"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 35, QStringLiteral("000000000000000000"))
      .Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

namespace {

// Codes 20 apart mean the same kind, so 1 and 21 are both "DM". A blank field gives "99", whereas
// a code that is unknown or not a number gives "DV".
QString especie400Banestes(const QString& Codigo) {
  if (Codigo.trimmed().isEmpty()) return QStringLiteral("99");
  switch (inteiroBanestes(Codigo, 0)) {
    case 1: case 21: return QStringLiteral("DM");
    case 2: case 22: return QStringLiteral("NP");
    case 3: case 23: return QStringLiteral("NS");
    case 4: case 24: return QStringLiteral("CS");
    case 5: case 25: return QStringLiteral("RC");
    case 10: case 30: return QStringLiteral("LC");
    case 11: case 31: return QStringLiteral("DS");
    default: return QStringLiteral("DV");
  }
}

// 32 is settled here before the common table is asked. An unreadable code becomes -1 and is left
// to that table.
QString especie240Banestes(const QString& Codigo) {
  const qint64 n = inteiroBanestes(Codigo, -1);
  return n == 32 ? QStringLiteral("BDP") : cnab::EspecieDoCodigo240(n, 24);
}

}  // namespace

// Needs at least two lines, since the header and the first detail are read before the loop. The
// bank is checked first, then the beneficiary, and only then is the slip list emptied, so a
// refused file leaves the earlier slips in place.
void TKvBancoBanestes::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The fallback of -1 can never equal the bank's number, so an unreadable field is refused like
  // another bank's file.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString nome = h.Aparado(47, 30);
  const QString conta = h.Aparado(27, 11);
  b.DataArquivo = h.Data(95, 6, ano);
  // The beneficiary's document is taken from the first detail record. A person's eleven digits
  // stand at the right end of the field, positions 7 to 17, unlike the remittance, where they
  // start at position 4 and are followed by zeros.
  const TLinhaRetorno primeira(Linhas.at(1), arquivo, 2);
  const bool cpf = primeira.Inteiro(2, 2, 0) == 1;
  const QString documento = cpf ? primeira.Texto(7, 11) : primeira.Texto(4, 14);
  // The header names the beneficiary by his document and account alone.
  b.NomeiaContaRetorno(std::nullopt, conta);
  // The comparison must come before the assignments below, which replace the beneficiary's data in
  // both modes; afterwards it would compare the file with itself. The account is matched on its
  // last digits only, as many as the file gives.
  if (!b.LeCedenteRetorno) {
    if (documento != SoDigitos(c.CNPJCPF())) throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    if (conta != SoDigitos(c.Conta()).right(conta.size()))
      throw EKvBoletoRecusa(QStringLiteral("Agencia\\Conta do arquivo inválido"));
  }
  c.TipoInscricao = cpf ? pFisica : pJuridica;
  c.Nome = nome;
  c.SetCNPJCPF(documento);
  c.SetConta(conta);
  b.ListadeBoletos.Clear();
  // The first and the last line are left out, and of those between them only the ones starting
  // with "1" become slips. The last line is never read as a title, whatever it holds.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Five reasons of two characters start at 319 and end at 328. A blank one is kept as "00", so
    // the code list gets five entries per slip, but only the others get a text. The two lists
    // therefore cannot be matched by index: one real reason gives five codes and one description.
    for (int m = 0; m < 5; ++m) {
      QString motivo = l.Texto(319 + 2 * m, 2);
      if (motivo == u"  ") motivo = QStringLiteral("00");
      t->MotivoRejeicaoComando.append(motivo);
      if (motivo != u"00")
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(inteiroBanestes(motivo, 0))));
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->EspecieDoc = especie400Banestes(l.Texto(174, 2));
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(156, 10));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorPago = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // The amount received is the amount paid less the bank's charge: 100.00 paid with a charge of
    // 2.50 gives 97.50. The charge is read again from the same positions 176 to 188 for
    // ValorDespesaCobranca.
    t->ValorRecebido = l.Valor(254, 13) - l.Valor(176, 13);
    t->SetNossoNumero(l.Texto(63, 8));
    t->SetCarteira(l.Texto(108, 1));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    // This layout's reader has one date for three uses: when the occurrence date is filled in, it
    // also becomes the credit and the write-off date. When it is zero, those two are left
    // untouched.
    if (l.Inteiro(111, 6, 0) != 0) t->DataCredito = t->DataBaixa = t->DataOcorrencia;
    t->CodigoLiquidacao = l.Texto(83, 2);
  }
}

// Walks the lines with one piece of state, t, the slip opened by the last T segment. Records are
// told apart by position 8 and segments by position 14, and lines of other kinds are passed over.
void TKvBancoBanestes::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  TKvTitulo* t = nullptr;
  for (int i = 0; i < Linhas.size(); ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString registro = l.Texto(8, 1);
    if (registro == u"0") {
      if (l.Inteiro(1, 3, -1) != Numero)
        throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral(" não é um arquivo do ") + Nome);
      // The file header names the beneficiary by his document and account alone.
      b.NomeiaContaRetorno(std::nullopt, l.Aparado(59, 12));
      // Unlike the 400 return, the beneficiary is replaced only when this is set; otherwise he is
      // just compared. Reading the account as a number drops its leading zeros, so 000000123456 is
      // stored as 123456.
      if (b.LeCedenteRetorno) {
        c.SetConta(QString::number(l.Inteiro(59, 12, 0)));
        c.Nome = l.Aparado(73, 30);
        const bool cpf = l.Texto(18, 1) == u"1";
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        c.SetCNPJCPF(cpf ? l.Texto(22, 11) : l.Texto(19, 14));
      } else {
        // Numbers are compared, so leading zeros do not matter. The fallbacks differ, 0 for the
        // file and -1 for the beneficiary, so two unreadable values are not taken for a match.
        if (l.Inteiro(19, 14, 0) != inteiroBanestes(SoDigitos(c.CNPJCPF()), -1))
          throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido."));
        if (l.Inteiro(59, 12, 0) != inteiroBanestes(SoDigitos(c.Conta()), -1))
          throw EKvBoletoRecusa(QStringLiteral("Conta do arquivo inválida."));
      }
      b.DataArquivo = l.Data(144, 8, ano);
      // Without a date in the file, today stands in, cut to the whole day: 45000.75 becomes 45000.
      // The T and U segments use DataArquivo when their own date is missing, so it has to be
      // filled before they are read.
      if (b.DataArquivo == 0) b.DataArquivo = double(int(b.Agora()));
      b.ListadeBoletos.Clear();
      // The list has just been emptied, so the last slip must be forgotten too; otherwise a U
      // segment right after this header would write to a slip no longer in it.
      t = nullptr;
    } else if (registro == u"1") {
      // A return has "T" here, while the remittance built above writes "R", so a remittance loaded
      // by mistake is refused.
      if (l.Texto(9, 1) != u"T") throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno."));
    } else if (registro == u"3" && l.Texto(14, 1) == u"T") {
      t = b.CriarTituloNaLista();
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // Only the eight digits of the own number are taken; the remittance writes its two check
      // digits right after them, in 46 and 47.
      t->SetNossoNumero(l.Texto(38, 8));
      t->SetCarteira(l.Texto(58, 1));
      t->NumeroDocumento = l.Texto(59, 15);
      const TDateTime vencimento = l.Data(74, 8, ano);
      // A title without a due date in the file gets the file's date, so the field is not left at
      // zero.
      t->SetVencimento(vencimento == 0 ? b.DataArquivo : vencimento);
      t->SetValorDocumento(l.Valor(82, 15));
      t->SeuNumero = l.Texto(106, 25);
      t->ValorDespesaCobranca = l.Valor(199, 15);
      const QString pessoa = l.Texto(133, 1);
      // The document's field is filled from the right and ends at 148, so the kind of person
      // decides where to start: 138 for eleven digits, 135 for fourteen. For others the whole
      // field from 134 is taken, trimmed.
      t->Sacado.Pessoa = pessoa == u"1" ? pFisica : pessoa == u"2" ? pJuridica : pOutras;
      t->Sacado.CNPJCPF = t->Sacado.Pessoa == pFisica     ? l.Texto(138, 11)
                          : t->Sacado.Pessoa == pJuridica ? l.Texto(135, 14)
                                                          : l.Aparado(134, 15);
      t->Sacado.NomeSacado = l.Texto(149, 40);
      // Four reasons of two characters, from 214 to 221. Here blanks are skipped and each code
      // kept gets its description, so both lists run in step, unlike those of the 400 return.
      for (int m = 0; m < 4; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty()) continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(inteiroBanestes(motivo, 0))));
      }
      t->EspecieDoc = especie240Banestes(l.Texto(222, 2));
    } else if (registro == u"3" && l.Texto(14, 1) == u"U" && t) {
      // A U segment is not matched by own number: it completes the slip of the last T, so the
      // order of the lines matters. One that comes before any T is ignored through the test of t.
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorPago = l.Valor(78, 15);
      t->ValorRecebido = l.Valor(93, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      const TDateTime ocorrencia = l.Data(138, 8, ano);
      // The file's date again stands in for a missing one, so a slip with a U segment does not
      // stay without an occurrence date.
      t->DataOcorrencia = ocorrencia == 0 ? b.DataArquivo : ocorrencia;
    }
  }
}

// The file header's document and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoBanestes::BeneficiarioRetorno240(const QString&) {
  // These are the positions LerRetorno240 compares with the beneficiary, 19 to 32 and 59 to 70.
  // The two places must be changed together.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
