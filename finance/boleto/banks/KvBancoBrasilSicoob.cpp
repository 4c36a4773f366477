/*
 * Implements a bank whose slips carry the number 001 while its CNAB 240 files carry the
 * correspondent's number, 756. The slip, the barcode and segment P share one 17-digit own number,
 * the agreement followed by the title's sequence. A remittance must be built in order: the header
 * zeroes the running count and total, the title method adds to them, and the trailer writes them
 * out. The return reader works the other way: a T segment opens a title, the segments after it
 * complete it, and the code tables turn the bank's codes into kinds and texts.
 */
#include "finance/boleto/banks/KvBancoBrasilSicoob.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes read back both ways.
const cnab::CodigoTipo kRetornoBBSicoob[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoConta},
    {9, toRetornoBaixa},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {21, toRetornoAlteracaoNomeSacado},
    {22, toRetornoAlteracaoEnderecoSacado},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoSustarProtesto},
    {25, toRetornoDispensarJuros},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoConcederDesconto},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};
// Kinds that write a code no return reads back.
const cnab::CodigoTipo kSoCodigoBBSicoob[] = {
    {41, toRetornoAcertoControleParticipante}, {20, toRetornoTipo153}, {32, toRetornoTipo163}, {72, toRetornoTipo268},
    {46, toRetornoTituloPagoChequeVinculado},
};

// Each text already begins with its own two-digit code, so it is shown without adding a prefix.
// Some codes have a text but no kind in the tables above, for example 8 and 16.
const cnab::TextoCodigo kTextosBBSicoob[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Confirmação de alteração de juros de mora"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {26, u"26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
    {28, u"28-Manutenção de titulo vencido"},
    {31, u"31-Conceder desconto"},
    {32, u"32-Não conceder desconto"},
    {33, u"33-Retificar desconto"},
    {34, u"34-Alterar data para desconto"},
    {35, u"35-Cobrar multa"},
    {36, u"36-Dispensar multa"},
    {37, u"37-Dispensar indexador"},
    {38, u"38-Dispensar prazo limite para recebimento"},
    {39, u"39-Alterar prazo limite para recebimento"},
    {41, u"41-Alteração do número do controle do participante (25 posições)"},
    {42, u"42-Alteração do número do documento do sacado (CNPJ/CPF)"},
    {44, u"44-Título pago com cheque devolvido"},
    {46, u"46-Título pago com cheque, aguardando compensação"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

// Remittance movement codes; another kind is a registration ("01").
const cnab::CodigoTipo kRemessaBBSicoob[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// Codes for positions 59 and 60 of segment P. A two-character document kind that is not listed is
// written as it stands; another length is refused.
const cnab::EspecieCodigo kEspeciesBBSicoob[] = {{"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"},
                                                 {"NS", "20"}, {"ND", "19"}, {"DS", "04"}};

// Reasons that go with a refused command only. The numbers run from 1 to 67, then 88 and 99; one
// in between, such as 70, yields an empty text.
const cnab::TextoCodigo kMotivosRecusaBBSicoob[] = {
    {1, u"01 – Código do banco inválido"},
    {2, u"02 – Código do registro detalhe inválido"},
    {3, u"03 – Código do segmento inválido"},
    {4, u"04 – Código do movimento não permitido para carteira"},
    {5, u"05 – Código de movimento inválido"},
    {6, u"06 – Tipo / número de inscrição do Beneficiario inválidos"},
    {7, u"07 – Agência / código / dv inválido"},
    {8, u"08 – Nosso número inválido"},
    {9, u"09 – Nosso número duplicado"},
    {10, u"10 – Carteira inválida"},
    {11, u"11 – Forma de cadastramento do título inválido"},
    {12, u"12 – Tipo de documento inválido"},
    {13, u"13 – Identificação da emissão do bloqueto inválida"},
    {14, u"14 - Identificação da distribuição do bloqueto inválida"},
    {15, u"15 – Características da cobrança incompatíveis"},
    {16, u"16 – Data de vencimento inválida"},
    {17, u"17 – Data de vencimento anterior a data de emissão"},
    {18, u"18 – Vencimento fora do prazo de operação"},
    {19, u"19 – Título a cargo de Bancos Correspondentes com vencimento inferior"},
    {20, u"20 – Valor do título inválido"},
    {21, u"21 – Espécie do título inválido"},
    {22, u"22 – Espécie não permitida para a carteira"},
    {23, u"23 – Aceite inválido"},
    {24, u"24 – Data da emissão inválida"},
    {25, u"25 – Data da emissão posterior a data"},
    {26, u"26 – Código de juros de mora inválido"},
    {27, u"27 – Valor / taxa de juros de mora inválido"},
    {28, u"28 – Código do desconto inválido"},
    {29, u"29 – Valor do desconto maior ou igual ao valor do título"},
    {30, u"30 – Desconto a conceder não confere"},
    {31, u"31 – Concessão de desconto – já existe desconto anterior"},
    {32, u"32 – Valor do IOF inválido"},
    {33, u"33 – Valor do abatimento inválido"},
    {34, u"34 – Valor do abatimento maior ou igual ao valor do título"},
    {35, u"35 – Abatimento a conceder não confere"},
    {36, u"36 – Concessão de abatimento – já existe abatimento anterior"},
    {37, u"37 – Código para protesto inválido"},
    {38, u"38 – Prazo para protesto inválido"},
    {39, u"39 – Pedido de protesto não permitido para o título"},
    {40, u"40 – Título com ordem de protesto emitida"},
    {41, u"41 – Pedido de cancelamento / sustação para título sem instrução de protesto"},
    {42, u"42 – Código para baixa / devolução inválido"},
    {43, u"43 – Prazo para baixa / devolução inválido"},
    {44, u"44 – Código da moeda inválido"},
    {45, u"45 – Nome do Pagador não informado"},
    {46, u"46 – Tipo / número de inscrição do Pagador inválido"},
    {47, u"47 – Endereço do Pagador não informado"},
    {48, u"48 – CEP inválido"},
    {49, u"49 – CEP sem praça de cobrança / não localizado"},
    {50, u"50 – CEP referente a um Banco Correspondente"},
    {51, u"51 – CEP incompatível com a unidade da federação"},
    {52, u"52 – Unidade da federação inválida"},
    {53, u"53 – Tipo / número de inscrição do Sacador / avalista inválidos"},
    {54, u"54 – Sacador / Avalista não informado"},
    {55, u"55 – Nosso número no Banco Correspondente não informado"},
    {56, u"56 – Código do Banco Correspondente não informado"},
    {57, u"57 – Código da multa inválido"},
    {58, u"58 – Data da multa inválida"},
    {59, u"59 – Valor / percentual da multa inválido"},
    {60, u"60 – Movimento para título não cadastrado"},
    {61, u"61 – Alteração da agência cobradora / dv inválida"},
    {62, u"62 – Tipo de impressão inválido"},
    {63, u"63 – Entrada para o título já cadastrado"},
    {64, u"64 – Número da linha inválido"},
    {65, u"65 – Código do banco para débito inválido"},
    {66, u"66 – Agência / conta / dv para débito inválido"},
    {67, u"67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {88, u"88 – Arquivo em duplicidade"},
    {99, u"99 – Contrato inexistente"},
};
// The reason numbers are reused by other kinds, which is why each group has its own table: 15 is
// "Protestado" here but "Características da cobrança incompatíveis" for a refused command. Zero is
// a real reason here, not a missing one.
const cnab::TextoCodigo kMotivosBaixaBBSicoob[] = {
    {0, u"00-Solicitada pelo cliente"}, {15, u"15-Protestado"}, {90, u"90-Baixa automática"}};
const cnab::TextoCodigo kMotivosLiquidacaoBBSicoob[] = {{1, u"01-Liquidação normal"},
                                                        {9, u"09-Liquidação em cartório"}};
// Zero is a real reason here too, so a lookup must tell "not found" by a null text and not by the
// code.
const cnab::TextoCodigo kMotivosEntradaBBSicoob[] = {{0, u"00-Por meio magnético"},
                                                     {11, u"11-Por via convencional"},
                                                     {16, u"16-Por alteração do código do cedente"},
                                                     {17, u"17-Por alteração da variação"},
                                                     {18, u"18-Por alteração de carteira"}};

}  // namespace

TKvBancoBrasilSICOOB::TKvBancoBrasilSICOOB(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  // Goes into the first three positions of the barcode. The CNAB 240 header uses
  // NumeroCorrespondente instead.
  Numero = 1;
  Digito = 9;
  Nome = QStringLiteral("Banco do Brasil");
  // The sequence part of the own number: with the ten positions of the agreement it makes the 17
  // of MontarNossoNumeroCompleto. LerRetorno240 widens this limit while it reads and puts the
  // literal 7 back, so the two places must change together.
  TamanhoMaximoNossoNum = 7;
  TamanhoConta = 8;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  // Written at the start of the remittance header, and demanded at the start of a return before
  // anything is read from it.
  NumeroCorrespondente = 756;
}

bool TKvBancoBrasilSICOOB::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c240; }

// Builds the one form of the own number that the check digit, the slip, the barcode and segment P
// all use. Agreement 1234567 with own number 123 gives 0001234567 and 0000123, joined as
// 00012345670000123. NossoNumeroEmitido and the agreement check of LerRetorno240 rely on the last
// seven digits being the sequence, so a change of widths here must reach them too.
QString TKvBancoBrasilSICOOB::MontarNossoNumeroCompleto(const TKvTitulo& Titulo) const {
  TRegistroCnab r = Registro(17, QStringLiteral("nosso número"), &Titulo);
  return r.N(1, 10, Cedente().Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(11, 17, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .Texto();
}

// The digit covers the agreement as well as the sequence, so the same sequence under another
// agreement can have another digit.
QString TKvBancoBrasilSICOOB::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const int r = cnab::RestoPesos9a2(MontarNossoNumeroCompleto(Titulo));
  // A remainder of 10 would take two characters, so it becomes "0"; any other remainder is the
  // digit itself, for example 7 gives "7".
  return r == 10 ? QStringLiteral("0") : QString::number(r);
}

// The slip shows the 17 digits without the check digit.
QString TKvBancoBrasilSICOOB::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return MontarNossoNumeroCompleto(Titulo);
}

// Gives the branch and account as printed on the slip: branch 1234 digit 5 with account 6789 digit
// 0 becomes 1234-5/00006789-0. The account is read as a number first, so zeros typed in front of
// it do not change the result.
QString TKvBancoBrasilSICOOB::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  qint64 conta = 0;
  LeInteiro(c.Conta().trimmed(), conta);
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + InteiroComZeros(conta, 8) + u'-' + c.ContaDigito;
}

// Assembles the barcode without its check digit, then works out that digit and inserts it. The
// free field is six zeros, the 17-digit own number and the two-digit wallet, 25 positions in all.
QString TKvBancoBrasilSICOOB::MontarCodigoBarras(const TKvTitulo& Titulo) {
  // The wallet must fill positions 42 and 43; a shorter one is filled on the right.
  QString carteira = Titulo.Carteira().trimmed();
  while (carteira.size() < 2) carteira.append(u'0');
  // The positions below count without the check digit, so those from 5 onwards end up one place
  // further in the finished barcode: the due date factor at 5 to 8 lands at 6 to 9.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 24, QStringLiteral("000000"))
      .L(25, 41, MontarNossoNumeroCompleto(Titulo))
      .N(42, 43, carteira, QStringLiteral("a carteira"));
  const QString corpo = r.Texto();
  // The digit is computed over all 43 positions and becomes the fifth of 44, after the bank number
  // and the currency digit.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// Undoes MontarNossoNumeroCompleto for a number read from a return: 00012345670000123 keeps its
// last seven digits, 0000123, and becomes 123, the sequence the program issued. Blanks that fill
// the 20-position field are dropped first, otherwise they would be counted among the seven.
QString TKvBancoBrasilSICOOB::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  return SemZerosEsquerda(SoDigitos(NossoNumeroLido).right(7));
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBrasilSICOOB::CodOcorrenciaToTipo(int Codigo) {
  // A code without a kind, such as 8, falls back to this one kind; the return reader therefore
  // also stores the code itself in CodigoLido.
  return cnab::TipoOuOutro(kRetornoBBSicoob, Codigo, toRetornoTipo206);
}

QString TKvBancoBrasilSICOOB::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // The two-way table is searched first, then the kinds that can only be written. toRetornoTipo153
  // gives "20", yet reading 20 back gives toRetornoTipo206, so the two directions are not full
  // inverses.
  int c = cnab::CodigoDoTipo(kRetornoBBSicoob, Tipo);
  if (c < 0) c = cnab::CodigoDoTipo(kSoCodigoBBSicoob, Tipo);
  // A kind found in neither table is written as "02".
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoBrasilSICOOB::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // Goes from the kind to its code and from the code to the text: toRetornoBaixa gives "09", which
  // gives "09-Baixa de Título". A kind needs an entry in a code table as well as a text to be
  // described properly.
  return cnab::DescricaoDoCodigo(kTextosBBSicoob, TipoOcorrenciaToCod(Tipo));
}

// The kind chooses the table before the number is looked up, because a number has no meaning
// alone: 9 is "Nosso número duplicado" for a refused command but "Liquidação em cartório" for a
// payment.
QString TKvBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  switch (Tipo) {
    case toRetornoBaixa:
    case toRetornoBaixaSolicitada:
      t = cnab::TextoDoCodigo(kMotivosBaixaBBSicoob, Codigo);
      break;
    case toRetornoComandoRecusado:
      t = cnab::TextoDoCodigo(kMotivosRecusaBBSicoob, Codigo);
      break;
    case toRetornoLiquidacaoNormal:
    case toRetornoLiquidacaoCartorio:
      t = cnab::TextoDoCodigo(kMotivosLiquidacaoBBSicoob, Codigo);
      break;
    case toRetornoEntradaConfirmada:
      t = cnab::TextoDoCodigo(kMotivosEntradaBBSicoob, Codigo);
      break;
    default:
      break;
  }
  // Null covers both a kind that has no reasons and a number its table does not list; either gives
  // an empty text.
  return t ? QString::fromUtf16(t) : QString();
}

TKvTipoOcorrencia TKvBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // Code 1 is not in the table and reaches registration through this fallback, as does any unknown
  // code.
  return cnab::TipoDoCodigo(kRemessaBBSicoob, Codigo, t) ? t : toRemessaRegistrar;
}

// ---- CNAB 240 remittance ----

QString TKvBancoBrasilSICOOB::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  // Both totals belong to the object and survive from one remittance to the next. Without this
  // reset a second file would continue the record numbers and the sum of the first.
  qtdTitulos_ = 0;
  centavosTotal_ = 0;
  TRegistroCnab a = Registro(240, QStringLiteral("header"));
  // The file is addressed to the correspondent, 756, so Numero must not be used here.
  a.N(1, 3, NumeroCorrespondente, QStringLiteral("o banco correspondente"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 16, QStringLiteral("0000000"))
      .Brancos(17, 18)
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(23, 29, c.CodigoTransmissao.trimmed(), QStringLiteral("o código de transmissão"))
      .N(30, 40, SoDigitos(c.Conta()) + c.ContaDigito.trimmed(), QStringLiteral("a conta e o dígito"))
      .Brancos(41, 70)
      .A(71, 100, MaiusculasAZ(SemAcentos(c.Nome)))
      .Brancos(101, 180)
      .N(181, 188, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(189, 196, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .L(197, 207, QStringLiteral("00000000000"))
      .Brancos(208, 240);
  return a.Texto();
}

// Returns two records as one text, segment P and segment Q joined by a line break, and adds the
// title to the totals for the trailer. Both segments carry the same movement code.
QString TKvBancoBrasilSICOOB::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString movimento = cnab::CodigoMovimento(kRemessaBBSicoob, Titulo.OcorrenciaOriginal.Tipo);
  // Each title takes two consecutive numbers, P odd and Q even. With two titles already written,
  // the third gets 2 * 2 + 1 = 5 for P and 6 for Q.
  const int registro = 2 * qtdTitulos_ + 1;
  const TDateTime vencimento = Titulo.Vencimento();
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesBBSicoob, Titulo.EspecieDoc);
  const QString especie = codigoEspecie ? QString::fromLatin1(codigoEspecie) : Titulo.EspecieDoc;
  // The field has exactly two positions: "DM" is translated to "02", and an unlisted value passes
  // only if it already has two characters.
  if (especie.size() != 2)
    p.Recusa(59, 60, QStringLiteral("a espécie do documento"),
             QStringLiteral("\"%1\" não tem código no banco nem duas letras").arg(Titulo.EspecieDoc));
  // A fine goes before interest; neither, code 1 and no value.
  QString cobranca = QStringLiteral("1");
  qint64 valorCobranca = 0;
  if (Titulo.PercentualMulta > 0) {
    cobranca = QStringLiteral("3");
    // Taking the percentage of 100 turns the rate itself into an amount with two decimals: a fine
    // of 2% becomes 200 in the field, whatever the title is worth.
    valorCobranca = CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  } else if (Titulo.ValorMoraJuros > 0) {
    cobranca = QStringLiteral("2");
    // Only one charge fits in positions 118 to 133, so interest is written only for a title
    // without a fine.
    valorCobranca = Centavos(Titulo.ValorMoraJuros);
  }
  // Days between the due date and the protest date: 5 when the protest falls five days after the
  // due date, which writes "1" at 221 and 05 at 222. Without a protest date, or with one equal to
  // the due date, the count is 0 and the title goes without a protest order.
  const int dias = Titulo.DataProtesto() > 0 ? std::abs(DiasEntre(vencimento, Titulo.DataProtesto())) : 0;
  p.L(1, 8, QStringLiteral("00000003"))
      .N(9, 13, registro, QStringLiteral("o número do registro"))
      .L(14, 14, QStringLiteral("P"))
      .Brancos(15, 15)
      .L(16, 17, movimento)
      .Brancos(18, 40)
      .L(41, 57, MontarNossoNumeroCompleto(Titulo))
      .L(58, 58, QStringLiteral("9"))
      .L(59, 60, especie)
      .L(61, 61, QStringLiteral("2"))
      .Brancos(62, 62)
      .ADireita(63, 77, Titulo.SeuNumero)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 106, QStringLiteral("000000"))
      .L(107, 107, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Brancos(108, 109)
      .Data(110, 117, Titulo.DataProcessamento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, cobranca)
      .N(119, 133, valorCobranca, QStringLiteral("a multa ou os juros"))
      .L(134, 142, QStringLiteral("000000000"))
      .Data(143, 150, Titulo.ValorDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Brancos(166, 180)
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .ADireita(196, 220, Titulo.NumeroDocumento)
      .L(221, 221, dias == 0 ? QStringLiteral("0") : QStringLiteral("1"))
      .N(222, 223, dias, QStringLiteral("os dias de protesto"))
      .L(224, 227, QStringLiteral("0000"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .L(240, 240, QStringLiteral("0"));

  // The complement is joined only when there is one, so the address does not end in a stray comma.
  QString endereco = s.Logradouro + QStringLiteral(", ") + s.Numero;
  if (!s.Complemento.isEmpty()) endereco += QStringLiteral(", ") + s.Complemento;
  // The guarantor's document as its digits, zero-filled on the right.
  const QString documentoAvalista = SoDigitos(av.CNPJCPF);
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  // The field holds 14 digits, the length of a CNPJ. An 11-digit CPF such as 12345678901 is
  // written as 12345678901000.
  if (documentoAvalista.size() > 14)
    q.Recusa(156, 169, QStringLiteral("o CNPJ/CPF do sacador avalista"), QStringLiteral("tem mais de 14 dígitos"));
  q.L(1, 8, QStringLiteral("00000003"))
      .N(9, 13, registro + 1, QStringLiteral("o número do registro"))
      .L(14, 14, QStringLiteral("Q"))
      .Brancos(15, 15)
      .L(16, 17, movimento)
      .L(18, 19, s.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(20, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .ADireita(34, 73, s.NomeSacado)
      .ADireita(74, 113, endereco)
      .ADireita(114, 128, s.Bairro)
      .N(129, 136, cnab::CepDigitos(q, 129, 136, s.CEP, QStringLiteral("o CEP do pagador")),
         QStringLiteral("o CEP do pagador"))
      .ADireita(137, 151, s.Cidade)
      .ADireita(152, 153, s.UF)
      .L(154, 155,
         av.Pessoa == pFisica     ? QStringLiteral("01")
         : av.Pessoa == pJuridica ? QStringLiteral("02")
                                  : QStringLiteral("09"))
      .L(156, 169, PreencheDireita(documentoAvalista, 14, QLatin1Char('0')))
      .A(170, 209, av.NomeAvalista)
      .Brancos(210, 240);
  // Must come after registro was taken from the old count, otherwise this title's segments would
  // be numbered two places too far.
  ++qtdTitulos_;
  // The sum is kept in whole cents, so adding many titles brings no rounding error into the
  // trailer.
  centavosTotal_ += Centavos(Titulo.ValorDocumento());
  return p.Texto() + QStringLiteral("\r\n") + q.Texto();
}

// Takes everything from the running totals and ignores the record list it is given, so it belongs
// after the last title of the remittance.
QString TKvBancoBrasilSICOOB::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab t = Registro(240, QStringLiteral("trailer"));
  t.L(1, 8, QStringLiteral("00000005"))
      .Brancos(9, 17)
      .N(18, 23, 2 * qtdTitulos_ + 2, QStringLiteral("a quantidade de registros"))
      .Centavos(24, 40, centavosTotal_, QStringLiteral("o valor total"))
      .L(41, 46, QStringLiteral("000000"))
      .Brancos(47, 240);
  return t.Texto();
}

// ---- CNAB 240 return ----

void TKvBancoBrasilSICOOB::LerRetorno240(const QStringList& Linhas) {
  // Checks the first two lines, takes the beneficiary's data from them and then rebuilds the title
  // list from the detail records. Linhas must hold at least the header, which is read before the
  // line count is tested.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // A field that does not hold a number reads as -1, which can never equal the expected bank
  // number, so it is refused as well.
  if (h.Inteiro(1, 3, -1) != NumeroCorrespondente)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  if (Linhas.size() < 2)
    throw EKvBoletoRecusa(
        QStringLiteral("Arquivo de retorno %1: só tem o header; falta a linha do cedente").arg(arquivo.Nome));
  const TLinhaRetorno segunda(Linhas.at(1), arquivo, 2);
  b.DataArquivo = h.Data(189, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const QString nome = h.Aparado(71, 30);
  const QString documento = SoDigitos(segunda.Texto(136, 14));
  ValidarDadosRetorno(QString(), QString(), false, documento);
  // These assignments replace the configured name and document with the file's, so they must stay
  // below the validation, which needs the values from before.
  c.Nome = nome;
  // Only code 1 means a natural person; any other value, an unreadable one included, counts as a
  // company.
  c.TipoInscricao = segunda.Inteiro(134, 2, 0) == 1 ? pFisica : pJuridica;
  c.SetCNPJCPF(documento);
  // Emptied only after the checks above, so a file they refuse does not cost the caller the titles
  // already listed.
  b.ListadeBoletos.Clear();
  // Own numbers of up to 20 digits while the file is read; 7 again however it ends.
  TamanhoMaximoNossoNum = 20;
  RestauraAoSair volta([this] { TamanhoMaximoNossoNum = 7; });
  // The headers name no agreement: each complete own number does, before its seven
  // digits, and a title of another agreement (another account's return of the same
  // company) settles nothing of this beneficiary.
  const QString nossoConvenio = SemZerosEsquerda(SoDigitos(c.Convenio));
  // The title opened by the latest T segment, which the segments after it fill in.
  TKvTitulo* t = nullptr;
  // Skips the header and the last line, the file's trailer. Line numbers in messages count from 1,
  // hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only detail records have "3" here; lot headers and lot trailers are passed over.
    if (l.Texto(8, 1) != u"3") continue;
    if (l.Texto(14, 1) == u"T") {
      t = b.CriarTituloNaLista();
      const QString completo = SoDigitos(l.Texto(38, 20));
      // What precedes the last seven digits is the agreement: 00012345670000123 leaves 0001234567,
      // that is 1234567. The lower bound matters because QString::left returns the whole text for
      // a negative length, which would make a short number look like an agreement.
      const QString convenio = SemZerosEsquerda(completo.left(qMax(0, int(completo.size()) - 7)));
      // Titles are compared only when both sides name an agreement; an empty or zero one on either
      // side lets the title through.
      if (convenio != u"0" && !convenio.isEmpty() && nossoConvenio != u"0" && !nossoConvenio.isEmpty() &&
          convenio != nossoConvenio)
        l.RecusaLinha(38, 20,
                      QStringLiteral("o nosso número \"%1\" é do convênio %2 e o cedente é do convênio %3")
                          .arg(TextoArquivoBanco(l.Aparado(38, 20)), convenio, c.Convenio.trimmed()));
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(60, 15);
      t->SetCarteira(l.Texto(58, 2));
      // Zeros mean that the file gives no date; the title's due date is then left untouched.
      if (l.Texto(75, 8) != u"00000000") t->SetVencimento(l.Data(75, 8, ano));
      t->SetValorDocumento(l.Valor(83, 15));
      // The whole field is kept, agreement included, which is why the limit was raised to 20;
      // NossoNumeroEmitido cuts it down to the issued sequence.
      t->SetNossoNumero(l.Texto(38, 20));
      t->ValorDespesaCobranca = l.Valor(200, 15);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // Comes after the kind is set on the title, since the meaning of a reason depends on that
      // kind.
      cnab::LeMotivosT(*this, l, *t, 215);
    } else if (t) {
      // The layout's segment U: the IOF field is read where the interest stands.
      t->ValorIOF = l.Valor(18, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      t->ValorRecebido = l.Valor(63, 15);
      // As with the due date, a date of zeros is not converted and the title keeps what it had.
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// The document the first lot header carries, where every lot header of the layout has it.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoBrasilSICOOB::BeneficiarioRetorno240(const QString&) {
  // The same 14 positions that LerRetorno240 reads from the second line, so the two must stay in
  // step.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 136, 14)};
}

}  // namespace kvboleto
