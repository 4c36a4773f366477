/*
 * Builds the slips of bank 47 and writes and reads its files in both CNAB layouts. The barcode
 * rests on CalcularCampoLivre, which joins branch, account and own number and closes them with two
 * check digits. A CNAB 240 remittance runs header, titles and trailer on one object, since three
 * counters pass between these calls; the CNAB 400 records take their sequence from the list
 * instead. Both return readers check the bank first and empty the title list only after their
 * checks, and the layout set on the TKvBoleto decides which occurrence codes are known.
 */
#include "finance/boleto/banks/KvBancoBanese.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes CNAB 240 alone knows, then the codes of both layouts.
const cnab::CodigoTipo kRetornoBanese240[] = {
    {29, toRetornoOcorrenciasPagador},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
};
// Each type stands here once, so the table can be read both ways: CodOcorrenciaToTipo goes from
// code to type and TipoOcorrenciaToCod back again. A second code for the same type would make the
// way back ambiguous.
const cnab::CodigoTipo kRetornoBaneseComum[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoConfirmacaoRecebimentoInstrucaoDesconto},
    {8, toRetornoConfirmacaoRecebimentoCancelamentoDesconto},
    {9, toRetornoBaixa},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoSolicitacaoSegundaInstrumentoProtesto},
    {22, toRetornoSegundaInstrumentoProtestoEmitidaCartorio},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoRetiradaCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoConfirmacaoAlteracaoDados},
    {28, toRetornoDebitoTarifasCustas},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {40, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {42, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {43, toRetornoConfirmacaoAlteracaoDadosSacadorAvalista},
    {51, toRetornoTituloDdaReconhecidoSacado},
    {52, toRetornoTituloDdaNaoReconhecidoSacado},
    {53, toRetornoTituloDdaRecusadoCip},
    {98, toRetornoInstrucaoProtestoProcessada},
    {99, toRetornoRemessaRejeitada},
};

// These four codes are the ones of kRetornoBanese240, and their texts are looked up for a CNAB 240
// layout only. A code added to one table needs its line in the other, or its description comes out
// empty.
const cnab::TextoCodigo kTextosBanese240[] = {
    {29, u"29-Ocorrência do Sacado"},
    {33, u"33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, u"34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, u"35-Confirmação do Cancelamento do Débito Automático Agendado"},
};
// Holds a text for every code of kRetornoBaneseComum. The code is already part of the text, so
// callers must not put it in front again.
const cnab::TextoCodigo kTextosBaneseComum[] = {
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
    {30, u"30-Alteração de Outros Dados Rejeitada"},
    {40, u"40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, u"42-Confirmação da Alteração dos Dados do Sacado"},
    {43, u"43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, u"51-Título DDA Reconhecido pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido pelo Sacado"},
    {53, u"53-Título DDA Recusado pela CIP"},
    {98, u"98-Instrução de Protesto Processada"},
    {99, u"99-Remessa Rejeitada"},
};

// Channel codes found at 214 of segment T; LerRetorno240 looks them up only for the occurrences
// 06, 09 and 17, because other occurrences use those positions for a reason.
const cnab::TextoCodigo kCanaisBanese[] = {
    {2, u"Casa Lotérica"},
    {3, u"Agências CAIXA"},
    {4, u"Compensação Eletrônica"},
    {5, u"Compensação Convencional"},
    {6, u"Internet Banking"},
    {7, u"Correspondente Bancário"},
    {8, u"Em Cartório"},
};

// CNAB 400 movement codes; another kind is a registration ("01").
const cnab::CodigoTipo kRemessaBanese400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoManterCarteira},
    {20, toRemessaSustarProtestoBaixarTitulo},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// The weighted sum of the digits of Base under the weights, products above 9 less 9
// when Reduz; a character that is not a digit refuses the slip.
int somaBanese(const QString& Base, const char* Pesos, bool Reduz) {
  // The length of Pesos sets how many characters are read, so Base must be at least that long.
  // digitValue() gives -1 for a character that is no digit and the sum would simply absorb it;
  // CalcularCampoLivre therefore checks length and digits before it calls.
  int soma = 0;
  for (int i = 0; Pesos[i]; ++i) {
    int p = Base.at(i).digitValue() * (Pesos[i] - '0');
    // Taking 9 away equals adding the two digits of the product: 7 x 2 = 14 counts as 5, which is
    // 1 + 4.
    if (Reduz && p > 9) p -= 9;
    soma += p;
  }
  return soma;
}

// CNAB 400 has a third code, "99", for a payer who is neither kind; inscricaoBanese240 has none
// and gives "1" to whatever is not pJuridica.
QString pessoaBanese400(TKvPessoa Pessoa) {
  return Pessoa == pFisica ? QStringLiteral("01") : Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

QString inscricaoBanese240(TKvPessoa Pessoa) { return Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"); }


}  // namespace

// The sizes here feed the slip's key: a branch of 2 and an account of 9 (eight digits and the
// check digit) are what CalcularCampoLivre needs to reach its 23 digits. TamanhoConta is also the
// width at which it cuts the account.
TKvBancoBanese::TKvBancoBanese(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 47;
  Digito = 7;
  Nome = QStringLiteral("Banese");
  TamanhoMaximoNossoNum = 9;
  TamanhoAgencia = 2;
  TamanhoConta = 9;
  TamanhoCarteira = 2;
}

bool TKvBancoBanese::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Empty on purpose of the override: the base class's check of the branch digit does not run for
// this bank, and ValidarContaDigito does the same for the account digit.
void TKvBancoBanese::ValidarAgenciaDigito() {}

void TKvBancoBanese::ValidarContaDigito() {}

QString TKvBancoBanese::NossoNumeroDigitos(const TKvTitulo& Titulo) { return SoDigitos(Titulo.NossoNumero()); }

QString TKvBancoBanese::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  KvCalcDigito.Limpar();
  // The digit covers the branch as well as the number, so the same own number has another digit in
  // another branch. A branch of two digits is filled to three, 14 becoming 014, and at most the
  // last eight characters of the number take part.
  KvCalcDigito.Documento = PreencheEsquerda(Cedente().Agencia(), 3) + Titulo.NossoNumero().right(8);
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoBanese::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // The own number's significant digits and its digit, zero-filled to nine.
  TRegistroCnab r = Registro(9, QStringLiteral("nosso número"), &Titulo);
  // The zeros in front are removed before the digit is appended and the field is filled again to
  // nine. With eight significant digits the number and its digit take the whole field; with 123
  // and a digit of 4 the text is 000001234.
  const QString numero = SemZerosEsquerda(NossoNumeroDigitos(Titulo));
  return r.N(1, 9, numero + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número e o dígito")).Texto();
}

QString TKvBancoBanese::CalcularCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  qint64 conta = 0;
  LeInteiro(c.Conta().trimmed(), conta);
  const QString contaDigito = QString(InteiroComZeros(conta, 8) + c.ContaDigito).trimmed().left(TamanhoConta);
  // The base is 2 digits of branch, 8 of account, 1 account digit, 9 of own number with its digit
  // and the bank's 047, 23 in all. An account 1234567 with digit 8 enters as 012345678.
  const QString base =
      c.Agencia().trimmed() + contaDigito + MontarCampoNossoNumero(Titulo).trimmed() + QStringLiteral("047");
  // A branch of another length or a missing account digit shows up here as a wrong total. The test
  // has to stay ahead of the sums, whose weights are fixed to this length.
  if (base.size() != 23 || !SoTemDigitos(base))
    r.Recusa(
        1, 23, QStringLiteral("a agência, a conta com o dígito e o nosso número"),
        QStringLiteral("não formam 23 dígitos (agência de dois dígitos, conta de oito e um dígito): \"%1\"").arg(base));
  // Modulo 10 over the 23 digits, weights 2 and 1 in turn. A sum of 47 leaves 7 and gives the
  // digit 3; a sum of 40 leaves 0 and gives 0 instead of 10.
  const int resto1 = somaBanese(base, "21212121212121212121212", true) % 10;
  int d1 = resto1 == 0 ? 0 : 10 - resto1;
  QString campo = base + QString::number(d1);
  // Modulo 11 over 24 digits, the first check digit included, so the second digit can be worked
  // out only after the first. The first digit stands last and has the weight 2.
  const int resto2 = somaBanese(campo, "765432765432765432765432", false) % 11;
  // Only a first remainder of 1 raises the first digit; a first remainder of 10 keeps
  // its second digit of 1.
  if (resto2 != 1) return campo + QString::number(resto2 == 0 ? 0 : 11 - resto2);
  int d2 = 1;
  // A remainder of 1 would need the digit 10, so the first digit is raised instead. Its weight is
  // 2, so one step takes the remainder from 1 to 3 and the second digit is 8. When 9 wraps to 0
  // the sum falls by 18, the remainder becomes 5 and the second digit is 6. One pass therefore
  // settles it; d2 starts at 1 just to enter the loop.
  while (d2 == 1) {
    // Raised again while the second digit comes out 1 (a remainder of 1 or of 10).
    d1 = (d1 + 1) % 10;
    // Index 23 is the first check digit, right after the 23 digits of the base; it is overwritten
    // in place, so the text returned has the digit that the second one was calculated with.
    campo[23] = QChar(u'0' + d1);
    const int resto = somaBanese(campo, "765432765432765432765432", false) % 11;
    d2 = resto == 0 ? 0 : resto == 1 ? 1 : 11 - resto;
  }
  return campo + QString::number(d2);
}

QString TKvBancoBanese::MontarCodigoBarras(const TKvTitulo& Titulo) {
  // Worked out first because the record below copies it. It is kept in the member CampoLivre, and
  // a base that does not form 23 digits is refused before any of the barcode is built.
  CampoLivre = CalcularCampoLivre(Titulo);
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, CampoLivre);
  const QString corpo = r.Texto();
  // The check digit is calculated over the 43 positions and then set in as the fifth, which moves
  // the due factor, the amount and the free field one place to the right and gives 44 digits.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

QString TKvBancoBanese::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  qint64 conta = 0;
  LeInteiro(c.Conta().trimmed(), conta);
  // The account is printed with the same eight digits and check digit as in the free field: branch
  // 14, account 1234567 and digit 8 give 14/012345678.
  return c.Agencia() + u'/' + InteiroComZeros(conta, 8) + c.ContaDigito;
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBanese::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  // The layout chosen for the remittance also governs how a return is understood. Code 29 is
  // toRetornoOcorrenciasPagador under c240, while under CNAB 400 it falls through to
  // toRetornoTipo206.
  if (Boleto().LayoutRemessa == c240 && cnab::TipoDoCodigo(kRetornoBanese240, Codigo, t)) return t;
  return cnab::TipoOuOutro(kRetornoBaneseComum, Codigo, toRetornoTipo206);
}

QString TKvBancoBanese::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kRetornoBanese240, Tipo) : -1;
  if (c < 0) c = cnab::CodigoDoTipo(kRetornoBaneseComum, Tipo);
  // A type found in neither table is given "02", and TipoOcorrenciaToDescricao, which starts from
  // this code, then gives it the text of code 02.
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoBanese::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const int c = TipoOcorrenciaToCod(Tipo).toInt();
  const char16_t* t = Boleto().LayoutRemessa == c240 ? cnab::TextoDoCodigo(kTextosBanese240, c) : nullptr;
  if (!t) t = cnab::TextoDoCodigo(kTextosBaneseComum, c);
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoBanese::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  // Settlement and write-off share one table of reasons, split by code: up to 8 for
  // toRetornoLiquidacaoNormal, from 9 for toRetornoBaixa. A code on the wrong side of the split,
  // or missing from its table, gets the text of MotivoSemDescricao. Types not listed here have no
  // reasons and give an empty text.
  switch (Tipo) {
    case toRetornoBaixa:
      if (Codigo >= 9) t = cnab::TextoDoCodigo(cnab::kMotivosLiquidacaoBaixa240, Codigo);
      break;
    case toRetornoEntradaRejeitada:
    case toRetornoEntradaRejeitadaCarne:
      t = cnab::TextoDoCodigo(cnab::kMotivosRejeicao240, Codigo);
      break;
    case toRetornoLiquidacaoNormal:
      if (Codigo <= 8) t = cnab::TextoDoCodigo(cnab::kMotivosLiquidacaoBaixa240, Codigo);
      break;
    case toRetornoTarifaOcorrencias:
      t = cnab::TextoDoCodigo(cnab::kMotivosTarifa240, Codigo);
      break;
    default:
      return QString();
  }
  return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
}

QString TKvBancoBanese::DescricaoCanalLiquidacao(int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(kCanaisBanese, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

// ---- CNAB 400 remittance ----

void TKvBancoBanese::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The sequence is fixed at 000001, so the header must open the list; the details count on from
  // the list's size. The remittance number passed in is not written.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 37, SoDigitos(c.Conta().trimmed()), QStringLiteral("a conta"))
      .Brancos(38, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 87, QStringLiteral("Banese"))
      .Brancos(88, 94)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoBanese::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  QString emissao, distribuicao;
  // Who issues the slip decides two codes at once, the one at 143-147 and the one at 148-149.
  // tbBancoPreEmite has no code in this layout and is refused before the record is filled in.
  switch (c.ResponEmissao) {
    case tbCliEmite:
    case tbBancoNaoReemite:
      emissao = QStringLiteral("00501");
      distribuicao = QStringLiteral("01");
      break;
    case tbBancoEmite:
    case tbBancoReemite:
      emissao = QStringLiteral("00000");
      distribuicao = QStringLiteral("21");
      break;
    case tbBancoPreEmite:
      r.Recusa(143, 149, QStringLiteral("a emissão do boleto"),
               QStringLiteral("não tem código no banco para o boleto %1").arg(cnab::NomeEmissao(c.ResponEmissao)));
  }
  const QString cnpj = SoDigitos(c.CNPJCPF());
  if (cnpj.size() > 14)
    r.Recusa(4, 17, QStringLiteral("o CNPJ/CPF do cedente"), QStringLiteral("tem mais de 14 dígitos"));
  // The own number's significant digits in eight positions, then its digit.
  const QString nosso = SemZerosEsquerda(NossoNumeroDigitos(Titulo));
  // The field at 63 has eight positions and the check digit goes apart at 71. Zeros in front do
  // not count towards the limit.
  if (nosso.size() > 8)
    r.Recusa(63, 70, QStringLiteral("o nosso número"), QStringLiteral("tem mais de oito dígitos significativos"));
  const QString documentoAvalista = SoDigitos(av.CNPJCPF);
  QString avalista = QStringLiteral("0");
  // The guarantor's kind depends on his document being filled in: without one it stays "0", and
  // with one of a kind that is neither person nor company it is "9".
  if (!av.CNPJCPF.isEmpty())
    avalista = av.Pessoa == pFisica     ? QStringLiteral("1")
               : av.Pessoa == pJuridica ? QStringLiteral("2")
                                        : QStringLiteral("9");
  qint64 carteira = 0;
  LeInteiro(Titulo.Carteira().trimmed(), carteira);
  // A protest counts only when its date is after the due date. This choice decides below whether
  // 157-160 carry the protest or the title's two instructions, never both.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  // A discount date before the year 2000 is treated as not filled in and passed on as 0.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  // The document, account and own number fields come from the values prepared above. The fine at
  // 74 is the percentage of 100 in cents, so 2% is written as 200, with the flag at 73 telling
  // that there is one.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .L(4, 17, PreencheDireita(cnpj, 14, QLatin1Char('0')))
      .N(18, 28, SoDigitos(c.Conta().trimmed()), QStringLiteral("a conta"))
      .Brancos(29, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 70, nosso, QStringLiteral("o nosso número"))
      .Digito(71, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .L(72, 72, QStringLiteral("0"))
      .L(73, 73, Titulo.PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0"))
      .N(74, 82, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
      .Brancos(83, 88)
      .L(89, 92, QStringLiteral("0000"))
      .L(93, 93, avalista)
      .N(94, 107, documentoAvalista, QStringLiteral("o CNPJ/CPF do sacador avalista"))
      .N(108, 108, carteira, QStringLiteral("a carteira"))
      .L(109, 110, cnab::CodigoMovimento(kRemessaBanese400, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .L(127, 129, QStringLiteral("000"))
      .Valor(130, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, emissao)
      .L(148, 149, distribuicao)
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // With a protest five days after the due date the four positions read P605.
  if (protesto)
    r.L(157, 158, QStringLiteral("P6"))
        .N(159, 160, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else
    r.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  // Position 161 tells whether the interest amount that follows is in use: "0" with interest, "9"
  // without.
  r.L(161, 161, Titulo.ValorMoraJuros > 0 ? QStringLiteral("0") : QStringLiteral("9"))
      .Valor(162, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoaBanese400(s.Pessoa))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, cnab::CepDigitos(r, 327, 334, s.CEP, QStringLiteral("o CEP do pagador")))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 391, Titulo.Mensagem.value(0))
      .L(392, 394, QStringLiteral("000"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 400 return ----

void TKvBancoBanese::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  // The header has no beneficiary document that this method reads; it takes the document from the
  // second line, so a file with the header alone is refused before that line is read.
  if (Linhas.size() < 2)
    throw EKvBoletoRecusa(
        QStringLiteral("Arquivo de retorno %1: só tem o header; falta a linha do cedente").arg(arquivo.Nome));
  const QString nome = h.Aparado(47, 30);
  const QString conta = h.Aparado(27, 11);
  b.DataArquivo = h.Data(95, 6, ano);
  const TLinhaRetorno segunda(Linhas.at(1), arquivo, 2);
  const qint64 inscricao = segunda.Inteiro(2, 2, 0);
  // The document field covers 4-17. A person's eleven digits are its last ones, from 7 on; for
  // another kind the whole field is taken.
  const QString documento = inscricao == 1 ? segunda.Texto(7, 11) : segunda.Texto(4, 14);
  // The return names the beneficiary by his account alone.
  b.NomeiaContaRetorno(std::nullopt, conta);
  // With LeCedenteRetorno set the file's beneficiary is accepted as it comes. Otherwise document
  // and account must match, and since both checks come before the assignments, a refused file
  // changes neither the beneficiary's data nor the title list.
  if (!b.LeCedenteRetorno) {
    if (documento != SoDigitos(c.CNPJCPF())) throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    // The beneficiary's account zero-filled to the file's width first: a file that
    // writes the account in 11 positions matches a 7-digit account.
    const QString nossa = SoDigitos(c.Conta());
    if (conta != PreencheEsquerda(nossa, qMax(conta.size(), nossa.size())).right(conta.size()))
      throw EKvBoletoRecusa(QStringLiteral("Agencia\\Conta do arquivo inválido"));
  }
  c.Nome = nome;
  c.TipoInscricao = inscricao == 1 ? pFisica : pJuridica;
  c.SetCNPJCPF(documento);
  c.SetConta(conta);
  b.ListadeBoletos.Clear();
  // The second line, which named the beneficiary, is read again here as a possible title. The last
  // line is taken as the trailer and left out.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Four reasons of two characters stand at 378, 380, 382 and 384. The list of codes always
    // receives four entries, blanks as "00", but the list of descriptions receives only those that
    // are not "00". With 05, blank, 12 and 00 there are four codes and two descriptions, so the
    // two lists must not be matched by index.
    for (int m = 0; m < 4; ++m) {
      QString motivo = l.Texto(378 + 2 * m, 2);
      if (motivo == u"  ") motivo = QStringLiteral("00");
      t->MotivoRejeicaoComando.append(motivo);
      if (motivo != u"00")
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(l.Inteiro(378 + 2 * m, 2, 0))));
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    const QString especie = l.Aparado(174, 2);
    if (especie.isEmpty()) t->EspecieDoc = QStringLiteral("99");
    else {
      // The kinds come in pairs twenty apart, as 1 and 21 for DM or 11 and 31 for DS. A number
      // outside the pairs is DV, while a blank field was already given "99" above.
      switch (l.Inteiro(174, 2, 0)) {
        case 1:
        case 21:
          t->EspecieDoc = QStringLiteral("DM");
          break;
        case 2:
        case 22:
          t->EspecieDoc = QStringLiteral("NP");
          break;
        case 3:
        case 23:
          t->EspecieDoc = QStringLiteral("NS");
          break;
        case 4:
        case 24:
          t->EspecieDoc = QStringLiteral("CS");
          break;
        case 5:
        case 25:
          t->EspecieDoc = QStringLiteral("RC");
          break;
        case 10:
        case 30:
          t->EspecieDoc = QStringLiteral("LC");
          break;
        case 11:
        case 31:
          t->EspecieDoc = QStringLiteral("DS");
          break;
        default:
          t->EspecieDoc = QStringLiteral("DV");
          break;
      }
    }
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(156, 10));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->ValorRecebido = l.Valor(254, 13);
    // Only the eight digits of the number are read; the remittance writes the check digit apart,
    // at 71, and it is not taken here.
    t->SetNossoNumero(l.Texto(63, 8));
    t->SetCarteira(l.Texto(108, 1));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    // The credit and write-off dates come from the same field as the occurrence date. A zeroed
    // field leaves both as the new title has them.
    if (l.Inteiro(111, 6, 0) != 0) {
      t->DataCredito = l.Data(111, 6, ano);
      t->DataBaixa = t->DataCredito;
    }
    t->CodigoLiquidacao = l.Texto(83, 2);
  }
}

// ---- CNAB 240 remittance ----

QString TKvBancoBanese::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  // The counters are zeroed at the start as well as in the trailer, so a remittance that stopped
  // on a refused title does not add to the next one.
  qtdTitulos_ = 0;
  qtdRegistros_ = 0;
  centavosTotal_ = 0;
  const QString inscricao = inscricaoBanese240(c.TipoInscricao);
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, inscricao)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(33, 52, c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(58, 58, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(59, 70, c.Conta().trimmed(), QStringLiteral("a conta"))
      .N(71, 71, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("BANESE"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(152, 157, Boleto().Agora(), QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("101"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 191)
      .ADireita(192, 211, Boleto().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
      .Brancos(212, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // From here on the lot header holds the same beneficiary data as the file header, but its
  // document field is one position wider, so the fields after it stand one position further right.
  cnab::InicioHeaderLote240(l, Numero, 60);
  l.L(18, 18, inscricao)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(34, 53, c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(59, 59, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(60, 71, c.Conta().trimmed(), QStringLiteral("a conta"))
      .N(72, 72, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .ADireita(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  // Two records in one text, parted by CR LF: the file header and the header of the lot that
  // follows it.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoBanese::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const TDateTime vencimento = Titulo.Vencimento();
  const int sequencia = qtdTitulos_ + 1;
  // The layout has registrations only: any other instruction would go out as one.
  if (Titulo.OcorrenciaOriginal.Tipo != toRemessaRegistrar)
    RecusaValor(Titulo, QStringLiteral("a instrução"),
                QString::fromLatin1(NomeTipoOcorrencia(Titulo.OcorrenciaOriginal.Tipo)));
  const QString movimento = QStringLiteral("01");
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  const QString nosso = SemZerosEsquerda(NossoNumeroDigitos(Titulo));
  // The limit is seven significant digits here and eight in the CNAB 400 detail, so a number
  // accepted there can be refused here. This segment carries the number without its check digit.
  if (nosso.size() > 7)
    p.Recusa(38, 57, QStringLiteral("o nosso número"), QStringLiteral("tem mais de sete dígitos significativos"));
  // The lookup ignores case, and a kind it does not know goes out as "99" instead of refusing the
  // title.
  QString especie = cnab::CodigoEspecie240(Titulo.EspecieDoc.trimmed(), 25, Qt::CaseInsensitive);
  if (especie.isEmpty()) especie = QStringLiteral("99");
  const bool juros = Titulo.ValorMoraJuros > 0;
  const QString codigoMora = Titulo.CodigoMoraJuros();
  // The title's own code wins, cut to one character, even without an interest amount. When it has
  // none, an amount gives "1" and no amount gives "3". The interest date and value further down
  // depend on the amount alone.
  const QString codigoJuros = juros && codigoMora.isEmpty() ? QStringLiteral("1")
                              : codigoMora.isEmpty()        ? QStringLiteral("3")
                                                            : codigoMora.left(1);
  const bool desconto = Titulo.ValorDesconto > 0;
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0;
  // A write-off counts only when its date is after the due date; the days at 225 are then the
  // difference between the two, 30 days giving 030. Otherwise 60 days are written.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > vencimento;
  // Differs from protesto above: this one compares dates and affects only position 224, which
  // becomes "2" when there is no write-off, while protesto looks at the number of days and governs
  // 221-223.
  const bool protestoDepois = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  // The title's document number stands in when SeuNumero is empty, so the field at 196 has
  // something to identify the title by; it is filled on the left to 25 and cut there.
  const QString seuNumero = Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero;
  cnab::InicioSegmento240(p, Numero, sequencia, QStringLiteral("P"), movimento);
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(23, 23, c.AgenciaDigito.trimmed(), QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta().trimmed(), QStringLiteral("a conta"))
      .N(36, 36, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .N(38, 57, nosso, QStringLiteral("o nosso número"))
      .L(58, 62, QStringLiteral("11122"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .Brancos(106, 106)
      .L(107, 108, especie)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, codigoJuros)
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142, desconto ? QStringLiteral("1") : QStringLiteral("0"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(196, 220, PreencheEsquerda(seuNumero, 25).left(25))
      .L(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
      .N(222, 223, protesto ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, protestoDepois && !baixa ? QStringLiteral("2") : QStringLiteral("1"))
      .N(225, 227, baixa ? DiasEntre(vencimento, Titulo.DataBaixa) : 60, QStringLiteral("os dias para a baixa"))
      .L(228, 229, QStringLiteral("09"))
      .L(230, 239, QStringLiteral("0000000000"))
      .L(240, 240, QStringLiteral("1"));

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  cnab::InicioSegmento240(q, Numero, sequencia, QStringLiteral("Q"), movimento);
  // The guarantor's kind is chosen by his name, not by his document: without a name it is "0".
  q.L(18, 18, inscricaoBanese240(s.Pessoa))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .ADireita(34, 73, s.NomeSacado)
      .ADireita(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .ADireita(114, 128, s.Bairro)
      .N(129, 136, cnab::CepDigitos(q, 129, 136, s.CEP, QStringLiteral("o CEP do pagador")),
         QStringLiteral("o CEP do pagador"))
      .ADireita(137, 151, s.Cidade)
      .ADireita(152, 153, s.UF)
      .L(154, 154, av.NomeAvalista.isEmpty() ? QStringLiteral("0") : inscricaoBanese240(av.Pessoa))
      .N(155, 169, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador avalista"))
      .ADireita(170, 209, av.NomeAvalista)
      .L(210, 212, QStringLiteral("000"))
      .Zeros(213, 232)
      .Brancos(233, 240);

  // Without a fine the code at 66 is "0" and the amount zero; a percentage of 2 is written as 200,
  // its value on 100 in cents.
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  cnab::InicioSegmento240(r, Numero, sequencia, QStringLiteral("R"), movimento);
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 65)
      .L(66, 66,
         !multa                  ? QStringLiteral("0")
         : Titulo.MultaValorFixo ? QStringLiteral("1")
                                 : QStringLiteral("2"))
      .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 199)
      .Zeros(200, 215)
      .L(216, 216, QStringLiteral("0"))
      .Zeros(217, 228)
      .Brancos(229, 230)
      .L(231, 231, QStringLiteral("0"))
      .Brancos(232, 240);
  // Counted after the segments have been filled in, so a title refused above stays out of the
  // totals. The 3 stands for segments P, Q and R and has to change if a title ever writes another
  // number of records. The total is kept in whole cents, which leaves no rounding to build up.
  qtdTitulos_ = sequencia;
  qtdRegistros_ += 3;
  centavosTotal_ += Centavos(Titulo.ValorDocumento());
  return p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
}

QString TKvBancoBanese::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The title records plus the lot's header and trailer make the lot, and the file's header and
  // trailer make 4. Two titles are 6 records, so the lot counts 8 and the file 10. The list passed
  // in is not used: the figures are right only if the header and every title went through this
  // same object.
  cnab::InicioTrailerLote240(l, Numero, qtdRegistros_ + 2);
  l.N(24, 29, qtdTitulos_, QStringLiteral("a quantidade de títulos"))
      .Centavos(30, 46, centavosTotal_, QStringLiteral("o valor total do lote"))
      .Zeros(47, 115)
      .Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  cnab::InicioTrailerArquivo240(a, Numero, qtdRegistros_ + 4);
  a.Zeros(30, 35).Brancos(36, 240);
  qtdTitulos_ = 0;
  qtdRegistros_ = 0;
  centavosTotal_ = 0;
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- CNAB 240 return ----

void TKvBancoBanese::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // Compared as text, zero in front included, so the field must read exactly 047.
  if (h.Texto(1, 3) != u"047")
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  if (Linhas.size() < 2)
    throw EKvBoletoRecusa(
        QStringLiteral("Arquivo de retorno %1: só tem o header; falta o header de lote").arg(arquivo.Nome));
  const QString nome = h.Aparado(73, 30);
  const QString agencia = h.Aparado(53, 5);
  // The account and its digit where the file header carries them (positions 59-70 and 71).
  const QString conta = h.Aparado(59, 12);
  const QString digitoConta = h.Texto(71, 1);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
  // The three positions point to the day, the month and the last two digits of the year within an
  // eight-character date, here 192-199. A date that does not read as one leaves the value already
  // there.
  if (const TDateTime d = lote.DataDePartes(192, 194, 198, ano); d > 0) b.DataArquivo = d;
  if (const TDateTime d = lote.DataDePartes(200, 202, 206, ano); d > 0) b.DataCreditoLanc = d;
  // The kind of the beneficiary already on record, not the one in the file, decides how much of
  // the 15-position field is taken: 14 digits for a company, else the last 11, which start at 23.
  const QString documento =
      c.TipoInscricao == pJuridica ? lote.Aparado(19, 15).right(14) : lote.Aparado(23, 11).right(11);
  ValidarDadosRetorno(agencia, conta + digitoConta, true, documento);
  // Unlike the CNAB 400 reader, this one replaces the beneficiary's data only when
  // LeCedenteRetorno asks for it.
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.TipoInscricao = lote.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    c.CodigoCedente = conta + digitoConta;
  }
  b.ListadeBoletos.Clear();
  // The title of the last segment T. Segments U and W carry no title of their own here and
  // complete this one, so the order of the lines matters; those that come before the first T are
  // skipped.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Aparado(106, 25);
      t->NumeroDocumento = l.Texto(59, 11);
      const QString codigo = l.Texto(16, 2);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      t->Sacado.NomeSacado = l.Texto(149, 40);
      if (const TDateTime v = l.DataDePartes(74, 76, 80, ano); v > 0) t->SetVencimento(v);
      t->SetValorDocumento(l.Valor(82, 15));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      t->SetNossoNumero(l.Texto(42, 15));
      t->SetCarteira(l.Texto(40, 2));
      // Positions 214-215 change meaning with the occurrence: for these three settlement and
      // write-off codes they are the channel, and for 02, 03, 26 and 30 further down they are the
      // reason.
      if (codigo == u"06" || codigo == u"09" || codigo == u"17") {
        t->CodigoLiquidacao = l.Texto(214, 2);
        t->CodigoLiquidacaoDescricao = DescricaoCanalLiquidacao(int(l.Inteiro(214, 2, 0)));
        const qint64 forma = l.Inteiro(216, 2, 0);
        t->Liquidacao.FormaPagamento = forma == 1   ? QStringLiteral("Dinheiro")
                                       : forma == 2 ? QStringLiteral("Cheque")
                                                    : QString();
      }
      // A number that is empty or made of zeros only identifies no title, so the own number takes
      // its place in both fields; SetNossoNumero must therefore have run before. The test works on
      // a copy, which leaves the zeros of a real number such as 00120 alone.
      if (QString(t->SeuNumero).remove(u'0').isEmpty()) {
        t->SeuNumero = t->NossoNumero();
        t->NumeroDocumento = t->NossoNumero();
      }
      if (codigo == u"02" || codigo == u"03" || codigo == u"26" || codigo == u"30") {
        const int motivo = int(l.Inteiro(214, 2, 0));
        if (motivo != 0) {
          // The reason is kept without zeros in front, 5 as "5", whereas the CNAB 400 reader keeps
          // the two characters of the file.
          t->MotivoRejeicaoComando.append(QString::number(motivo));
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
      }
      const int banco = int(l.Inteiro(97, 3, -1));
      t->Liquidacao.Banco = banco == 0 ? 104 : banco;
      t->Liquidacao.Agencia = l.Texto(100, 5);
      t->Liquidacao.Origem = QString();
    } else if (segmento == u"U" && t) {
      // The test looks at the first six of the eight characters; zeros there mean no date, and the
      // title keeps what it had. The credit date below follows the same rule.
      if (l.Inteiro(138, 6, 0) != 0) t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Inteiro(146, 6, 0) != 0) t->DataCredito = l.Data(146, 8, ano);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorPago = l.Valor(78, 15);
      t->ValorRecebido = l.Valor(93, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
    } else if (segmento == u"W" && t) {
      // Segment W is read by the routine shared through the cnab functions, which receives the
      // current title to fill in.
      cnab::LeSegmentoW(*this, l, *t);
    }
  }
}

// The document of the first lot header, the file header's branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoBanese::BeneficiarioRetorno240(const QString&) {
  // The positions are those LerRetorno240 reads for the same three values and have to change
  // together with them.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
