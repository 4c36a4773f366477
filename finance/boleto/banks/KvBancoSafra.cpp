/*
 * Writes remittances for bank 422 in CNAB 400 and CNAB 240, reads returns in both layouts and
 * builds the barcode and own number of its slips. A remittance keeps running totals in the object:
 * the header method clears them, the title method adds to them and the trailer method writes them,
 * so the three must run in that order on one object. The 400 writers append to a list, while the
 * 240 ones return text whose records are joined by CR LF. Both readers check the bank number
 * first, refill the slip list and share the occurrence and reason tables.
 */
#include "finance/boleto/banks/KvBancoSafra.h"

#include <cmath>
#include <iterator>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as.
const cnab::CodigoTipo kOcorrenciasSafra[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoParcial},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoBaixadoEntregaFrancoPagamento},
    {17, toRetornoEntradaBorderoManual},
    {18, toRetornoConfirmacaoAltOutrosDados},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoTransferenciaCedente},
    {23, toRetornoEntradaTituloCartorio},
    {40, toRetornoProtestadoBaixado},
    {41, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {42, toRetornoRetiradoCartorioManutencaoCarteira},
    {43, toRetornoDespesaCartorio},
    {44, toRetornoAceiteTituloDdaSacado},
    {45, toRetornoNaoAceiteTituloDdaSacado},
    {51, toRetornoValorTituloAlterado},
    {52, toRetornoAcertoDataEmissao},
    {53, toRetornoAcertoCodEspecieDocto},
    {54, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {60, toRetornoEqualizacaoVendor},
    {77, toRetornoAltInstrCobrJuros},
};

// Holds a text for each code of kOcorrenciasSafra. TipoOcorrenciaToDescricao reaches a text
// through the code found there, so a new occurrence needs a row in both tables.
const cnab::TextoCodigo kDescricoesSafra[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {4, u"04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, u"05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO PARCIAL"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, u"16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, u"17-ENTRADA POR BORDERO MANUAL"},
    {18, u"18-ALTERACAO DE USO DO CEDENTE"},
    {19, u"19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, u"21-TRANSFERÊNCIA DE CEDENTE"},
    {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, u"40-BAIXA DE TÍTULO PROTESTADO"},
    {41, u"41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, u"42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, u"43-DESPESA DE CARTÓRIO"},
    {44, u"44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, u"45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, u"51-VALOR DO TÍTULO ALTERADO"},
    {52, u"52-ACERTO DE DATA DE EMISSAO"},
    {53, u"53-ACERTO DE COD ESPECIE DOCTO"},
    {54, u"54-ALTERACAO DE SEU NUMERO"},
    {60, u"60-EQUALIZACAO VENDOR"},
    {77, u"77-ALT. INSTR. COBR. - JUROS"},
};

// Remittance occurrence codes, both ways; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesSafra[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo35},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaTipo26},
    {11, toRemessaTipo36},
    {16, toRemessaTipo37},
    {31, toRemessaTipo38},
};

// Document kinds of the CNAB 400 detail; another text goes as it is.
const cnab::EspecieCodigo kEspeciesSafra[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// CNAB 240 movement codes; another kind is an entry ("01"), the only one with Q and R.
const cnab::CodigoTipo kMovimentosSafra240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoManterCarteira},
    {8, oc14::toRemessaAlterarSeuNumero},
    {7, toRemessaTipo17},
    {98, toRemessaTipo26},
    {31, toRemessaTipo43},
};

// CNAB 240 document kinds; the bank's own codes are taken as they are, anything else
// is refused.
const cnab::EspecieCodigo kEspeciesSafra240[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                                 {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};

// The rejection reasons 1 to 99, by number; 115 apart.
const char16_t* const kMotivosSafra[] = {
    u"001-MOEDA INVÁLIDA",
    u"002-MOEDA INVÁLIDA PARA CARTEIRA",
    u"003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA",
    u"004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS",
    u"005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)",
    u"006-VALOR DE IOF INVÁLIDO (SEGUROS)",
    u"007-CEP NÃO CORRESPONDE UF",
    u"008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO",
    u"009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANÇA EXPRESS",
    u"010-SEU NÚMERO - NÃO NUMÉRICO PARA CHEQUE",
    u"011-NOSSO NÚMERO FORA DA FAIXA",
    u"012-CEP DE CIDADE INEXISTENTE",
    u"013 - CEP FORA DE FAIXA DA CIDADE",
    u"014 - UF INVALIDO PARA CEP DA CIDADE",
    u"015 - CEP ZERADO",
    u"016 - CEP NÃO CONSTA NA TABELA SAFRA",
    u"017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE",
    u"018 - DADOS DO CHEQUE NÃO NUMÉRICO",
    u"019 - PROTESTO IMPRATICÁVEL",
    u"020 - PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA",
    u"021 - SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"022 - SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVALIDA",
    u"023 - TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"024 - DIGITO VERIFICADOR C1 INVÁLIDO",
    u"025 - DIGITO VERIFICADOR C2 INVÁLIDO",
    u"026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO",
    u"027 - OPERAÇÃO INVÁLIDA PARA O CLIENTE",
    u"028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO",
    u"029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO",
    u"030 - VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO",
    u"031 - SEU NÚMERO EM BRANCO",
    u"032 - CÓDIGO DA CARTEIRA INVÁLIDO",
    u"033 - DIGITO VERIFICADOR C3 INVÁLIDO",
    u"034 - CÓDIGO DO TÍTULO INVÁLIDO",
    u"035 - DATA DE MOVIMENTO INVÁLIDA",
    u"036 - DATA DE EMISSÃO INVÁLIDA",
    u"037 - DATA DE VENCIMENTO INVÁLIDA",
    u"038 - DEPOSITÁRIA INVÁLIDA",
    u"039 - DEPOSITÁRIA INVÁLIDA PARA O CLIENTE",
    u"040 - DEPOSITÁRIA NÃO CADASTRADA NO BANCO",
    u"041 - CÓDIGO DE ACEITE INVÁLIDO",
    u"042 - ESPÉCIE DE TÍTULO INVÁLIDO",
    u"043 - INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"044 - VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO",
    u"045 - DATA DE OPERAÇÃO INVALIDA",
    u"046 - VALOR DE JUROS NÃO NUMÉRICO OU ZERADO",
    u"047 - DATA LIMITE PARA DESCONTO INVÁLIDA",
    u"048 - VALOR DO DESCONTO INVÁLIDO",
    u"049 - VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)",
    u"050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)",
    u"051 - CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    u"052 - CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    u"053 - NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO",
    u"054 - NOME DO SACADO EM BRANCO",
    u"055 - ENDEREÇO DO SACADO EM BRANCO",
    u"056 - CLIENTE NÃO RECADASTRADO",
    u"057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô disponível)",
    u"058 - PROCESSO DE CARTÓRIO INVÁLIDO",
    u"059 - ESTADO DO SACADO INVÁLIDO",
    u"060 - CEP / ENDEREÇO DIVERGEM DO CORREIO",
    u"061 - INSTRUÇÃO AGENDADA PARA AGÊNCIA",
    u"062 - OPERAÇÃO INVÁLIDA PARA A CARTEIRA",
    u"063 - Carteira inválida para Cobrança Direta",
    u"064 - TÍTULO INEXISTENTE (TFC)",
    u"065 - OPERAÇÃO / Título JÁ EXISTENTE",
    u"066 - TÍTULO JÁ EXISTE (TFC)",
    u"067 - DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO",
    u"068 - CEP DO SACADO NÃO CONSTA NA TABELA",
    u"069 - PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO",
    u"070 - AGÊNCIA INVÁLIDA",
    u"071 - CLIENTE NÃO CADASTRADO",
    u"072 - TÍTULO JÁ EXISTE (COB)",
    u"073 - TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA (VENDOR)",
    u"074 - TÍTULO FORA DE SEQÜÊNCIA",
    u"075 - TAXA DE OPERAÇÃO ZERADA (VENDOR)",
    u"076 - EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA (VENDOR)",
    u"077 - TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA (VENDOR)",
    u"078 - TÍTULO INEXISTENTE (COB)",
    u"079 - OPERAÇÃO NÃO CONCLUÍDA",
    u"080 - TÍTULO JÁ Baixado",
    u"081 - TÍTULO NÃO DESCONTADO",
    u"082 - INTERVALO ENTRE DATA DE OPERAÇÃO E DATA VCTO MENOR QUE UM DIA",
    u"083 - PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA",
    u"084 - MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB",
    u"085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)",
    u"086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO",
    u"087 - ALTERAÇÃO DE CARTÓRIO INVÁLIDA",
    u"088 - TÍTULO RECUSADO COMO GARANTIA (Sacado / Novo / Exclusivo Alçada comitê)",
    u"089 - ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA",
    u"090 - MODALIDADE DE VENDOR INVALIDO",
    u"091 - PCB CTO INVALIDA",
    u"092 - DATA DE OPERAÇÃO CTO INVÁLIDA",
    u"093 - BAIXA DE TÍTULO DE OUTRA AGÊNCIA",
    u"094 - ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    u"095 - BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    u"096 - VALOR DO TÍTULO INVÁLIDO",
    u"097 - MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE",
    u"098 - PCB DO TFC DIVERGEM DA PCB DO COB",
    u"099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA",
};
// CodMotivoRejeicaoToDescricao reads entry Codigo - 1 for codes 1 to 99, so the array must have
// exactly 99 texts. The assertion catches a lost or added line but not two swapped ones; the order
// must follow the numbers written in the texts.
static_assert(std::size(kMotivosSafra) == 99);

// A person's kind in one character: "1" a person, "2" a company, "9" another; a kind
// left unset reads as the document's length says (11 digits a CPF, 14 a CNPJ), "0"
// without a document.
QString pessoaSafra240(TKvPessoa Pessoa, const QString& Documento) {
  // The document is looked at just for an unset kind. Segment Q passes an empty document for the
  // payer, so an unset payer is always "0", while the guarantor's own document is passed and can
  // decide between "1" and "2". A document of some other length, such as 10 digits, gives "0".
  if (Pessoa != pNenhum) return cnab::Pessoa240(Pessoa);
  const int n = int(SoDigitos(Documento).size());
  return n == 11 ? QStringLiteral("1") : n == 14 ? QStringLiteral("2") : QStringLiteral("0");
}

// The last `Tamanho` characters of a text (all of a shorter one).
QString finalSafra(const QString& Texto, int Tamanho) { return Texto.right(Tamanho); }

}  // namespace

// Several of these values are also positions in files. TamanhoConta is the width read for the
// account in LerRetorno400, where its digit follows at position 31, and TamanhoMaximoNossoNum is
// the width of the own number read from segment T. The two layout versions go into the file and
// lot headers of CNAB 240.
TKvBancoSafra::TKvBancoSafra(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 422;
  Digito = 7;
  Nome = QStringLiteral("Banco Safra");
  TamanhoAgencia = 5;
  TamanhoConta = 8;
  TamanhoCarteira = 1;
  TamanhoMaximoNossoNum = 9;
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
}

bool TKvBancoSafra::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400 || Layout == c240; }

// The own number goes through the object's shared calculator, so Limpar must run first to drop the
// settings of an earlier calculation. The remainder then decides: 0 gives "1", 1 gives "0", and
// any other is taken from 11, so a remainder of 4 gives "7". The first two cases are apart because
// 11 - 0 and 11 - 1 would need two digits.
QString TKvBancoSafra::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = SoDigitos(Titulo.NossoNumero());
  KvCalcDigito.Calcular();
  const int resto = KvCalcDigito.RestoDigito();
  return resto == 0 ? QStringLiteral("1") : resto == 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

// A nine-position record serves as the formatter, so the printed number follows the same field
// rule as positions 63-71 of the CNAB 400 detail. A longer number keeps its last nine digits.
QString TKvBancoSafra::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  TRegistroCnab r = Registro(9, QStringLiteral("nosso número"), &Titulo);
  return r.N(1, 9, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número")).Texto();
}

// Builds a fixed text of 17 characters: branch 12345, account 12345678 and digit 9 give "12345 /
// 123456789". A branch with more than five digits keeps its last five.
QString TKvBancoSafra::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(17, QStringLiteral("código do cedente"), &Titulo);
  return r.N(1, 5, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .L(6, 8, QStringLiteral(" / "))
      .N(9, 16, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(17, 17, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Texto();
}

// The record is the barcode without its check digit, 43 positions in place of 44. Positions 19-43
// are the bank's free field: a fixed "7", branch, account, account digit, own number and a fixed
// "2". From position 5 on, a field stands one place further right in the finished barcode.
QString TKvBancoSafra::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 19, QStringLiteral("7"))
      .N(20, 24, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(25, 32, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(33, 33, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .N(34, 42, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número"))
      .L(43, 43, QStringLiteral("2"));
  const QString corpo = r.Texto();
  // The check digit is computed over the 43 characters and then set in as the fifth, after the
  // bank number and the currency "9". The due-date factor, at 5-8 in the record, thus ends at 6-9,
  // and the value at 10-19.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoSafra::CodOcorrenciaToTipo(int Codigo) {
  // An occurrence missing from the table reads as toRetornoTipo206 and does not stop the file.
  // Both readers also keep the code as it came in CodigoLido, since the number can no longer be
  // told from that kind.
  return cnab::TipoOuOutro(kOcorrenciasSafra, Codigo, toRetornoTipo206);
}

QString TKvBancoSafra::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasSafra, Tipo, QStringLiteral("02"));
}

QString TKvBancoSafra::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // Goes from kind to code and from code to text: toRetornoLiquidacaoCartorio gives "15" and then
  // "15-LIQUIDAÇÃO EM CARTÓRIO". A kind that has no code takes "02" and therefore the text of a
  // confirmed entry.
  return cnab::DescricaoDoCodigo(kDescricoesSafra, TipoOcorrenciaToCod(Tipo));
}

QString TKvBancoSafra::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // Reasons have a meaning just for a rejected entry. LerRetorno240 calls this for whatever
  // occurrence it reads and relies on the empty text for the others.
  if (Tipo != toRetornoEntradaRejeitada) return QString();
  if (Codigo >= 1 && Codigo <= 99) return QString::fromUtf16(kMotivosSafra[Codigo - 1]);
  if (Codigo == 115) return QStringLiteral("115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)");
  const QString n = QString::number(Codigo);
  // Numbers outside the table are still shown: 120 gives "120 - Outros Motivos" and 1234 keeps its
  // four digits, because the width is the larger of three and the number's own length. A negative
  // number skips the padding, which would put the fill before its minus sign.
  return (Codigo >= 0 ? PreencheEsquerda(n, qMax(3, int(n.size()))) : n) + QStringLiteral(" - Outros Motivos");
}

TKvTipoOcorrencia TKvBancoSafra::CodOcorrenciaToTipoRemessa(int Codigo) {
  // The same table serves writing and reading, so a row added to it works both ways. Code 01 has
  // no row and reads as toRemessaRegistrar through the fallback, like any other unlisted code.
  return cnab::TipoOuOutro(kInstrucoesSafra, Codigo, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TKvBancoSafra::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  // Positions 392-394 hold three digits while the account's file counter only
  // grows: the bank reads the sequence by its last three (file 1000 goes as 000).
  numeroRemessa_ = NumeroRemessa % 1000;
  // The count and the total belong to one file. Without this reset a second remittance made with
  // the same object would carry the titles of the first into its trailer.
  qtdTitulos400_ = 0;
  centavosTotal400_ = 0;
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 31, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(32, 39, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(40, 40, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("BANCO SAFRA"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 391)
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoSafra::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  const QString movimento = cnab::CodigoMovimento(kInstrucoesSafra, Titulo.OcorrenciaOriginal.Tipo);
  // A third instruction that is empty or not a number counts as 0. When it is above 0 it changes
  // two fields: with "05", positions 106-107 receive 5 and positions 159-160 are forced to "10",
  // so the title's own second instruction is not sent.
  qint64 instrucao3 = 0;
  if (!LeInteiro(Titulo.Instrucao3.trimmed(), instrucao3)) instrucao3 = 0;
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesSafra, especie);
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 22, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(23, 30, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(31, 31, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(32, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 71, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número"))
      .Brancos(72, 101)
      .L(102, 102, QStringLiteral("0"))
      .L(103, 104, QStringLiteral("00"))
      .Brancos(105, 105)
      .N(106, 107, instrucao3, QStringLiteral("a instrução 3"))
      .Digito(108, Titulo.Carteira(), QStringLiteral("a carteira"))
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, QStringLiteral("00000"))
      .ADireita(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
      .N(159, 160, instrucao3 > 0 ? QStringLiteral("10") : Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"));
  // Positions 206-218: the fine an entry's instruction "16" asks for, else the rebate.
  const bool multa = movimento == u"01" && Titulo.PercentualMulta > 0 &&
                     (Titulo.Instrucao1.left(2) == u"16" || Titulo.Instrucao2.left(2) == u"16");
  // The thirteen positions have two readings. As a fine they are a six-digit date, four digits of
  // percentage and three zeros: 2 % of 100 is 2,00, that is 200 cents, which fills 212-215 with
  // two decimals. The rebate of such a title is not sent, since both would need the same place.
  if (multa)
    r.Data(206, 211, Titulo.DataMulta, QStringLiteral("ddmmyy"))
        .N(212, 215, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual da multa"))
        .L(216, 218, QStringLiteral("000"));
  else r.Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  // An unset payer kind falls into the last case and goes as "03", unlike the beneficiary at
  // positions 2-3, where whatever is not pFisica is sent as "02".
  r.L(219, 220,
      s.Pessoa == pFisica     ? QStringLiteral("01")
      : s.Pessoa == pJuridica ? QStringLiteral("02")
                              : QStringLiteral("03"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 324, s.Bairro)
      .Brancos(325, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 388)
      .L(389, 391, QStringLiteral("422"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(r.Texto());
  // Counted after the record has been built and appended, so a title refused on the way is neither
  // in the file nor in the totals. The sum is kept in whole cents, which adds without the rounding
  // drift of floating point.
  ++qtdTitulos400_;
  centavosTotal400_ += Centavos(Titulo.ValorDocumento());
}

// Must run after the last title, because it closes the counters and takes its own record number
// from the list: a header and three titles make this record 5 with a count of 3. The remittance
// number is the one the header stored, already cut to three digits.
void TKvBancoSafra::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .Brancos(2, 368)
      .N(369, 376, qtdTitulos400_, QStringLiteral("a quantidade de títulos"))
      .Centavos(377, 391, centavosTotal400_, QStringLiteral("o valor total"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 400 return ----

void TKvBancoSafra::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 cannot equal Numero, so a header with no usable bank number is refused like
  // one of another bank. This happens before the slip object is changed.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(arquivo.Nome + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString codigoEmpresa = h.Aparado(27, 14);
  const QString nome = h.Aparado(47, 30);
  // The header gives the company code and name, but branch, account and document come from the
  // second line, so the list needs at least two lines. Calls on a TLinhaRetorno take a start and a
  // length: (18, 5) is positions 18-22.
  const TLinhaRetorno segunda(Linhas.at(1), arquivo, 2);
  const QString agencia = segunda.Aparado(18, 5);
  const QString digitoAgencia = segunda.Aparado(22, 1);
  const QString conta = segunda.Aparado(23, TamanhoConta);
  const QString digitoConta = segunda.Texto(31, 1);
  b.DataArquivo = h.Data(95, 6, ano);
  b.NumeroArquivo = int(h.Inteiro(392, 3, 0));
  ValidarDadosRetorno(agencia, conta, false, QString());
  // The stored code is filled with zeros on the left to 14 places to match the header field, so
  // "123456" is compared as "00000000123456". With LeCedenteRetorno set the comparison is skipped,
  // because the file's code is about to replace the stored one.
  if (!b.LeCedenteRetorno && codigoEmpresa != QString(c.CodigoCedente).rightJustified(14, u'0'))
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido"));
  c.TipoInscricao = segunda.Inteiro(2, 2, 0) == 1 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    try {
      c.SetCNPJCPF(segunda.Texto(4, 14));
    } catch (const EKvErro&) {
      // A document that does not validate leaves the beneficiary's as it was.
    }
    c.CodigoCedente = codigoEmpresa;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }
  // Old titles are dropped after the bank, account and company checks have passed, so a refused
  // file does not empty the list.
  b.ListadeBoletos.Clear();
  // The first and last lines, header and trailer, are left out, and other records not starting
  // with "1" are skipped. The index still counts them, so i + 1 remains the line's true place in
  // the file.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->SetNossoNumero(l.Texto(63, 9));
    const int codigo = int(l.Inteiro(109, 2, 0));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    t->SetCarteira(l.Texto(108, 1));
    t->DataOcorrencia = l.Data(111, 6, ano);
    // The three positions 105-107 are read as a reason for occurrence 03 alone. The raw text and
    // its description are added together so that the two lists stay aligned: "015" is paired with
    // "015 - CEP ZERADO".
    if (codigo == 3) {
      t->MotivoRejeicaoComando.append(l.Texto(105, 3));
      t->DescricaoMotivoRejeicaoComando.append(
          CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, int(l.Inteiro(105, 3, 0))));
    }
    t->NumeroDocumento = l.Texto(117, 10);
    // A day of "00" marks an absent date, and the title's due date is then left unset. The credit
    // date below follows the same rule.
    if (l.Texto(147, 2) != u"00") t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->EspecieDoc = l.Texto(174, 2);
    t->ValorDespesaCobranca = l.Valor(176, 13);
    cnab::LeValores400(l, *t);
    if (l.Texto(296, 2) != u"00") t->DataCredito = l.Data(296, 6, ano);
  }
}

// ---- CNAB 240 ----

QString TKvBancoSafra::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  numeroRemessa_ = NumeroRemessa;
  sequencialLote_ = 0;
  // Four wallet kinds are counted apart, each with a number of titles and a total in cents. They
  // are cleared here with the segment sequence because GerarRegistroTrailler240 writes them for
  // the whole file.
  for (int i = 0; i < 4; ++i) qtdCarteira240_[i] = 0, centavosCarteira240_[i] = 0;
  const QString inscricao = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  // CNAB 240 fills the branch with zeros on the right, so 1234 becomes 12340, whereas the 400
  // records take the last five digits. GerarRegistroTransacao240 repeats this same filling, and
  // the two must agree for headers and segments to name one branch.
  const QString agencia = PreencheDireita(SoDigitos(c.Agencia()), 5, QLatin1Char('0'));
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, inscricao)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(33, 52, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .L(53, 57, agencia)
      .Digito(58, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("BANCO SAFRA S/A"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(152, 157, Boleto().Agora(), QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do arquivo"))
      .L(167, 171, QStringLiteral("01600"))
      .Brancos(172, 240);
  // The lot header repeats the beneficiary's fields one position further right than the file
  // header from the document on, because its document field has 15 positions where the other has
  // 14. The remittance number has eight positions here and six there.
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  cnab::InicioHeaderLote240(l, Numero, LayoutVersaoLote);
  l.L(18, 18, inscricao)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(34, 53, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .L(54, 58, agencia)
      .Digito(59, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(200, 207, Boleto().DataCreditoLanc, QStringLiteral("ddmmyyyy"))
      .Brancos(208, 240);
  // File header and lot header leave as one text of two lines. The trailer's record counts allow
  // for both.
  return MaiusculasAZ(a.Texto() + QStringLiteral("\r\n") + l.Texto());
}

QString TKvBancoSafra::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kMovimentosSafra240, Titulo.OcorrenciaOriginal.Tipo);
  const QString agencia = PreencheDireita(SoDigitos(c.Agencia()), 5, QLatin1Char('0'));
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);

  // Everything that can refuse the slip comes before it is counted.
  const int carteira = int(c.CaracTitulo);
  // The wallet kind comes from the beneficiary, not from the title, and its enum value is used as
  // an index: into the text "1534" for position 61 and into the two four-place totals. This bound
  // keeps that index inside them, so a new kind needs a character there, larger arrays and a wider
  // trailer loop.
  if (carteira > int(tcDescontada))
    p.Recusa(61, 61, QStringLiteral("o tipo de carteira"),
             QStringLiteral("não tem código no banco: use simples, vinculada, caucionada ou descontada"));
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesSafra240, especie);
  QString codigo = codigoEspecie ? QString::fromLatin1(codigoEspecie) : QString();
  // A second chance for a slip that already holds the bank's code: "DM" was turned into "02"
  // above, while "02" itself matches here and is kept. A text that is neither a known name nor a
  // known code leaves codigo empty and is refused below.
  if (codigo.isEmpty())
    for (const cnab::EspecieCodigo& e : kEspeciesSafra240)
      if (especie == QLatin1String(e.codigo)) codigo = especie;
  if (codigo.isEmpty())
    p.Recusa(107, 108, QStringLiteral("a espécie do documento \"%1\"").arg(especie),
             QStringLiteral("Espécie de documento informada incorretamente!"));
  // The enum's number is written as it is at position 142, so its order is part of the file
  // format. Kinds after tdPercentualAteData have no place in the bank's list.
  if (Titulo.TipoDesconto > tdPercentualAteData)
    p.Recusa(142, 142, QStringLiteral("o tipo de desconto"),
             QStringLiteral("não tem código no banco: use sem desconto, valor fixo ou percentual até a data"));

  // Without an amount the code is "3" whatever the title says, and the date is passed as 0. With
  // an amount, a title that names no code of its own gets "1".
  const bool juros = Titulo.ValorMoraJuros > 0;
  const QString codigoJuros = !juros                               ? QStringLiteral("3")
                              : Titulo.CodigoMoraJuros().isEmpty() ? QStringLiteral("1")
                                                                   : Titulo.CodigoMoraJuros();
  // The protest: the instruction the bank reads (the day kind when the slip's own is
  // not one of the bank's) and the days; the slip keeps its own instruction.
  QString instrucaoProtesto = QStringLiteral("3");
  int diasProtesto = 0;
  // Both a protest date and a number of days above zero are needed; otherwise the segment asks for
  // no protest, with "3" and 0 days.
  if (Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0) {
    static const QStringList kProtestoSafra = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                               QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("9")};
    // The comparison is with the whole instruction, so "8" is sent as it is, while "08" is not in
    // the list and falls back to the kind of days: "2" for working days and "1" for the rest.
    instrucaoProtesto = kProtestoSafra.contains(Titulo.Instrucao1) ? Titulo.Instrucao1
                        : Titulo.TipoDiasProtesto == diUteis       ? QStringLiteral("2")
                                                                   : QStringLiteral("1");
    diasProtesto = Titulo.DiasDeProtesto;
  }
  const QString nossoNumero = Titulo.NossoNumero();

  // Segments are numbered through the whole lot, and the stored sequence moves on at the end of
  // the method. Two entries take 1 to 3 and 4 to 6, and a write-off after them takes 7.
  cnab::InicioSegmento240(p, Numero, sequencialLote_ + 1, QStringLiteral("P"), movimento);
  p.L(18, 22, agencia)
      .Digito(23, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, nossoNumero)
      .Digito(58, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .L(59, 59, c.TipoCarteira == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
      .L(60, 60, c.TipoDocumento == tdoEscritural ? QStringLiteral("2") : QStringLiteral("1"))
      .L(61, 61, QString(QLatin1Char("1534"[carteira])))
      .L(62, 62, QStringLiteral("2"))
      .A(63, 77, Titulo.NumeroDocumento.isEmpty() ? nossoNumero : Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, agencia)
      .Brancos(106, 106)
      .L(107, 108, codigo)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .Digito(118, codigoJuros, QStringLiteral("o código de juros"))
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"));
  // Code "2" has its own formatter, told to fill 15 places, the width of positions 127-141. Other
  // codes write the interest as an amount of money.
  if (codigoJuros == u"2") p.N(127, 141, FormatarMoraJurosRemessa(15, Titulo), QStringLiteral("os juros"));
  else p.Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"));
  // The discount date goes out just when there is a discount value. Write-off days count from the
  // due date: due on the 1st and written off on the 31st gives 30, and a title without a write-off
  // date gives 0.
  p.L(142, 142, QString::number(int(Titulo.TipoDesconto)))
      .Data(143, 150, Titulo.ValorDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .Digito(221, instrucaoProtesto.left(1), QStringLiteral("o código de protesto"))
      .N(222, 223, diasProtesto, QStringLiteral("os dias de protesto"))
      .Digito(224, Titulo.Instrucao2.trimmed().left(1), QStringLiteral("o código de baixa"))
      .N(225, 227, Titulo.DataBaixa > 0 ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0,
         QStringLiteral("os dias de baixa"))
      .L(228, 229, QStringLiteral("09"))
      .L(230, 239, QStringLiteral("0000000000"))
      .Brancos(240, 240);
  QString texto = p.Texto();

  // An entry carries payer and fine data in segments Q and R. For another movement segment P is
  // the whole text, which is why the sequence later grows by 3 or by 1.
  if (movimento == u"01") {
    // Dropping the hyphen first lets the split be made by position: "12345-678" becomes 12345678
    // and goes out as 12345 and 678.
    const QString cep = SoDigitos(s.CEP);
    const TKvSacadoAvalista& av = s.SacadoAvalista;
    TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
    // The offsets 2 and 3 of segments Q and R count from the value stored before this title, which
    // is not changed until they have been built. Moving the increment up would leave gaps in the
    // numbering.
    cnab::InicioSegmento240(q, Numero, sequencialLote_ + 2, QStringLiteral("Q"), movimento);
    q.L(18, 18, pessoaSafra240(s.Pessoa, QString()))
        .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
        .A(34, 73, s.NomeSacado.trimmed())
        .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
        .A(114, 128, s.Bairro.trimmed())
        .N(129, 133, cep.left(5), QStringLiteral("o CEP do pagador"))
        .N(134, 136, cep.mid(5, 3), QStringLiteral("o sufixo do CEP do pagador"))
        .A(137, 151, s.Cidade.trimmed())
        .A(152, 153, s.UF)
        .L(154, 154, av.CNPJCPF.trimmed().isEmpty() ? QStringLiteral("0") : pessoaSafra240(av.Pessoa, av.CNPJCPF))
        .N(155, 169, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador avalista"))
        .A(170, 209, av.NomeAvalista)
        .N(210, 212, Numero, QStringLiteral("o número do banco"))
        .A(213, 232, nossoNumero)
        .Brancos(233, 240);
    const bool multa = Titulo.PercentualMulta > 0;
    QString mensagens;
    // The first line is filled to 40 characters so that the second starts at position 140 of the
    // 80-place field at 100-179. Lines after the second are not sent.
    for (int i = 0; i < 2 && i < Titulo.Mensagem.size(); ++i) mensagens += PreencheDireita(Titulo.Mensagem.at(i), 40);
    TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
    cnab::InicioSegmento240(r, Numero, sequencialLote_ + 3, QStringLiteral("R"), movimento);
    r.L(18, 18, QStringLiteral("0"))
        .Zeros(19, 41)
        .L(42, 42, QStringLiteral("0"))
        .Zeros(43, 65)
        .L(66, 66,
           !multa                  ? QStringLiteral("0")
           : Titulo.MultaValorFixo ? QStringLiteral("1")
                                   : QStringLiteral("2"))
        .Data(67, 74, multa ? Titulo.DataMulta : 0, QStringLiteral("ddmmyyyy"))
        .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("o percentual da multa"))
        .Brancos(90, 99)
        .A(100, 179, mensagens)
        .Brancos(180, 240);
    texto += QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
  }
  // Counted once the segments stand.
  sequencialLote_ += movimento == u"01" ? 3 : 1;
  // A title refused above never gets here, so the trailer's totals match the segments returned.
  // Movements other than an entry are counted as well, with the full value of their document.
  ++qtdCarteira240_[carteira];
  centavosCarteira240_[carteira] += Centavos(Titulo.ValorDocumento());
  return texto;
}

QString TKvBancoSafra::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The lot's count is its segments plus its own header and trailer: two entries make 6 segments
  // and a count of 8. Here sequencialLote_ serves as a number of records, which holds because it
  // rises by one for each segment written.
  cnab::InicioTrailerLote240(l, Numero, sequencialLote_ + 2);
  // Blocks of 23 positions, six for the count and seventeen for the value, start at 24, 47, 70 and
  // 93 and end at 115, which is where the blanks below take over. Their order is that of the enum
  // index used when counting.
  for (int i = 0; i < 4; ++i)
    l.N(24 + 23 * i, 29 + 23 * i, qtdCarteira240_[i], QStringLiteral("a quantidade de títulos da carteira"))
        .Centavos(30 + 23 * i, 46 + 23 * i, centavosCarteira240_[i], QStringLiteral("o valor dos títulos da carteira"));
  l.Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // Four more than the segments: the header and trailer of the lot and those of the file. The two
  // entries above give 10.
  cnab::InicioTrailerArquivo240(a, Numero, sequencialLote_ + 4);
  a.L(30, 35, QStringLiteral("000000")).Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

void TKvBancoSafra::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // Bank number first, with a default that cannot match, so that a file of another bank is refused
  // before the slip object is changed.
  if (h.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(arquivo.Nome + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const QString nome = h.Aparado(73, 30);
  const QString documento = SoDigitos(h.Texto(19, 14));
  const QString convenio = SemZerosEsquerda(h.Aparado(33, 9));
  // The file header names the beneficiary by his branch and account, the account's
  // digit in a place of its own, beside the agreement.
  b.NomeiaContaRetorno(h.Aparado(53, 5), h.Aparado(59, 12), h.Aparado(71, 1));
  // Just the document is handed over for checking here, where the CNAB 400 reader passes branch
  // and account. It comes before the beneficiary is overwritten and before the list is cleared.
  ValidarDadosRetorno(QString(), QString(), false, documento);
  if (b.LeCedenteRetorno) {
    c.TipoInscricao = h.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.Convenio = convenio;
    c.SetAgencia(h.Aparado(53, 5));
    c.AgenciaDigito = h.Aparado(58, 1);
    c.SetConta(h.Aparado(59, 12));
    c.ContaDigito = h.Aparado(71, 1);
  }
  b.ListadeBoletos.Clear();
  // Remembers the title opened by the last segment T so that a following segment U can complete
  // it. It lives outside the loop because the two segments are separate lines.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Position 8 is the record type, and "3" marks a detail. The lot's header and trailer fall
    // inside the loop and are dropped by this test.
    if (l.Texto(8, 1) != u"3") continue;
    const QString segmento = l.Texto(14, 1);
    // A segment T opens a new title and a segment U fills the one opened last, so the order of
    // lines matters. A U with no T before it is ignored, as t is still null.
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, 15);
      t->SetCarteira(l.Texto(58, 1));
      // A zeroed date means the bank sent none, and the title's due date stays unset.
      if (l.Inteiro(74, 8, 0) != 0) t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->SetNossoNumero(l.Texto(38, TamanhoMaximoNossoNum));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // Five reasons of two positions each stand side by side at 214, 216, 218, 220 and 222. Blank
      // places are skipped wherever they are, so a gap does not hide a later reason. For
      // occurrences other than a rejected entry the description is empty, but it is still added to
      // keep both lists the same length.
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty()) continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(l.Inteiro(214 + 2 * m, 2, 0))));
      }
    } else if (segmento == u"U" && t) {
      cnab::LeSegmentoU(l, *t, ano);
    }
  }
}

// The file header's document, agreement, branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoSafra::BeneficiarioRetorno240(const QString&) {
  // Start and length of the four fields, the same ones LerRetorno240 reads from the file header. A
  // change of position there has to be made here too.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, 9), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
