/*
 * Builds the 25-digit key on which the slip's number and the barcode of bank 070 rest, writes the
 * bank's own remittance and reads its return. BaseChave lays out 23 digits from the account, the
 * modality and the own number, and CalcularDigitosChave adds two check digits. The slip's number
 * is the last twelve digits of that key, and NossoNumeroEmitido rebuilds the key to turn a
 * returned one back into the title's number. A change to the key's layout therefore touches all of
 * them.
 */
#include "finance/boleto/banks/KvBancoBRB.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

const cnab::EspecieCodigo kEspeciesBRB[] = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}};

// The remainder of the text's modulo 11 with weights 2 to 7.
int restoChaveBRB(const QString& Texto) {
  TKvCalcDigito c;
  c.PesoFinal = 7;
  c.Documento = Texto;
  c.Calcular();
  // The remainder is returned, not a finished digit, because the caller must tell 0 and 1 apart
  // from the rest.
  return c.RestoDigito();
}

// The modality as the detail reads it: an unreadable one counts as 1.
int modalidadeBRB(const QString& Modalidade) {
  bool ok = false;
  const int m = Modalidade.trimmed().toInt(&ok);
  return ok ? m : 1;
}

}  // namespace

TKvBancoBRB::TKvBancoBRB(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 70;
  Digito = 1;
  Nome = QStringLiteral("BRB");
  TamanhoMaximoNossoNum = 12;
  TamanhoAgencia = 3;
  TamanhoConta = 6;
  TamanhoCarteira = 3;
}

bool TKvBancoBRB::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The header, at index 0, is 39 characters long while other records keep the base class's width.
// The 39 must match the record that GerarRegistroHeader400 builds.
int TKvBancoBRB::TamanhoRegistroRemessa(int Indice, TKvLayoutRemessa Layout) const {
  return Layout == c400 && Indice == 0 ? 39 : TKvBancoClass::TamanhoRegistroRemessa(Indice, Layout);
}

QString TKvBancoBRB::CalcularDigitosChave(const QString& Base) {
  TKvCalcDigito c;
  c.Modulo10();
  c.Documento = Base.left(23);
  c.Calcular();
  int d1 = c.DigitoFinal();
  // A remainder of 1 raises the first digit until it is not; two weights 2 apart make
  // at most one of the ten first digits give 1.
  for (;;) {
    const int r = restoChaveBRB(Base + QString::number(d1));
    // Remainder 1 would need a second digit of 10. Raising the first digit by one adds 2 to the
    // sum, so the remainder becomes 3 and the second digit 8. From 9 the first digit wraps to 0,
    // the sum drops by 18, the remainder becomes 5 and the second digit 6.
    if (r != 1) return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
    d1 = (d1 + 1) % 10;
  }
}

QString TKvBancoBRB::BaseChave(const QString& Modalidade, const QString& NossoNumero, const TKvTitulo* Titulo) const {
  const TKvCedente& c = Cedente();
  // Agency 123, account 456789 with digit 0, modality 1 and number 42 give
  // "00012345678901000042070". Titulo is null when a returned number is checked, as no title is at
  // hand.
  TRegistroCnab r = Registro(23, QStringLiteral("chave"), Titulo);
  r.L(1, 3, QStringLiteral("000"))
      .N(4, 6, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(7, 12, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(13, 13, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .N(14, 14, Modalidade.trimmed(), QStringLiteral("a modalidade"))
      .N(15, 20, NossoNumero.trimmed(), QStringLiteral("o nosso número"))
      .N(21, 23, Numero, QStringLiteral("o número do banco"));
  return r.Texto();
}

QString TKvBancoBRB::MontarChave(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  if (c.Modalidade.trimmed().isEmpty())
    throw EKvErro(QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
  const QString base = BaseChave(c.Modalidade, Titulo.NossoNumero(), &Titulo);
  return base + CalcularDigitosChave(base);
}

// Skips the first 13 digits, which hold the agency and the account. What is left is the modality,
// the number in six digits, 070 and the two check digits: "1000042070" and the pair for modality 1
// and number 42.
QString TKvBancoBRB::MontarCampoNossoNumero(const TKvTitulo& Titulo) { return MontarChave(Titulo).mid(13, 12); }

QString TKvBancoBRB::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  const QString d = SoDigitos(NossoNumeroLido);
  // Twelve digits with 070 in the eighth to tenth places have the form MontarCampoNossoNumero
  // gives; other text is left to the base class's rule.
  if (d.size() != 12 || d.mid(7, 3) != u"070") return TKvBancoClass::NossoNumeroEmitido(NossoNumeroLido);
  // The key's base as this beneficiary issues it (built as the slip's key is), with the
  // file's modality and number: check digits of another branch or account (another
  // account's return) are no key of his, and the number read stays whole, naming none
  // of his titles.
  QString base;
  try {
    base = BaseChave(d.left(1), d.mid(1, 6), nullptr);
  } catch (const EKvBoletoRecusa&) {
    return d;
  }
  if (CalcularDigitosChave(base) != d.right(2)) return d;
  return SemZerosEsquerda(d.mid(1, 6));
}

QString TKvBancoBRB::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(10, QStringLiteral("código do cedente"), &Titulo);
  r.N(1, 3, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(4, 9, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(10, 10, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"));
  // Agency 123 and account 456789 with digit 0 make "1234567890" here and "000-123.456.789-0" on
  // the slip.
  const QString t = r.Texto();
  // The account's thousands separator is always ".", whatever the machine's locale.
  return QStringLiteral("000-") + t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 1);
}

QString TKvBancoBRB::MontarCodigoBarras(const TKvTitulo& Titulo) {
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, MontarChave(Titulo));
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

TKvTipoOcorrencia TKvBancoBRB::CodOcorrenciaToTipo(int Codigo) {
  switch (Codigo) {
    case 0: return toRetornoRemessaCartorio2;
    case 2: return toRetornoEntradaConfirmada;
    case 5: return toRetornoLiquidadoSemRegistro;
    case 6:
    case 9: return toRetornoLiquidacaoNormal;
    // Codes not listed share one type, and 6 and 9 share another, so the type cannot give the code
    // back; LerRetorno400 keeps the file's code beside it.
    default: return toRetornoTipo206;
  }
}

// ---- The bank's own remittance ----

void TKvBancoBRB::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TDateTime agora = Boleto().Agora();
  TRegistroCnab r = Registro(39, QStringLiteral("header"));
  // The count at 34 to 39 is the number of titles plus one, so ten titles give 000011.
  r.L(1, 9, QStringLiteral("DCB001075"))
      .N(10, 12, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(13, 18, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(19, 19, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .Data(20, 27, agora, QStringLiteral("yyyymmdd"))
      .Data(28, 33, agora, QStringLiteral("hhnnss"))
      .N(34, 39, Boleto().ListadeBoletos.Count() + 1, QStringLiteral("o número de títulos"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

TKvBancoBRB::Instrucoes TKvBancoBRB::InstrucoesDoDetalhe(const TKvTitulo& Titulo) {
  Instrucoes i;
  // There are two slots, and "00" marks a free one. Interest claims the first and a fine the
  // second; the payment limit and then the protest take what is left. With interest, no fine and
  // both dates set, the limit gets the second slot and the protest none, so the order of the two
  // steps below decides which goes out.
  i.Codigo1 = Titulo.ValorMoraJuros > Currency() ? QStringLiteral("01") : QStringLiteral("00");
  i.Codigo2 = Titulo.PercentualMulta > 0 ? QStringLiteral("03") : QStringLiteral("00");
  auto poe = [&i](const QString& Codigo, int Dias) {
    if (i.Codigo1 == u"00") {
      i.Codigo1 = Codigo;
      i.Dias1 = Dias;
    } else if (i.Codigo2 == u"00") {
      i.Codigo2 = Codigo;
      i.Dias2 = Dias;
    }
  };
  // A limit on the due date itself gives code 13 and 0 days; a limit ten days later gives 94 and
  // 10.
  if (Titulo.DataLimitePagto > 0)
    poe(Titulo.Vencimento() != Titulo.DataLimitePagto ? QStringLiteral("94") : QStringLiteral("13"),
        DiasEntre(Titulo.Vencimento(), Titulo.DataLimitePagto));
  // In running days the count comes from the two dates; otherwise the title's own day count is
  // used.
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento())
    poe(QStringLiteral("09"), Titulo.TipoDiasProtesto == diCorridos
                                  ? DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto())
                                  : Titulo.DiasDeProtesto);
  return i;
}

void TKvBancoBRB::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // A blank modality counts as 1 and so leads to MontarChave, which refuses it. Modality 3 skips
  // the key, and the own number goes out as zeros.
  const int modalidade = modalidadeBRB(c.Modalidade);
  const QString nosso = modalidade == 1 || modalidade == 2 ? MontarCampoNossoNumero(Titulo) : QString();
  const Instrucoes inst = InstrucoesDoDetalhe(Titulo);
  // The result is null for a kind the table lacks, and the record then carries 39.
  const char* especie = cnab::CodigoDaEspecie(kEspeciesBRB, Titulo.EspecieDoc.trimmed().toUpper());
  const bool desconto = Titulo.ValorDesconto > Currency();
  const QString convenio = c.Convenio.trimmed().isEmpty() ? QStringLiteral("0050") : c.Convenio;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 2, QStringLiteral("01"))
      .N(3, 5, c.Agencia(), QStringLiteral("a agência"))
      .N(6, 11, c.Conta(), QStringLiteral("a conta"))
      .N(12, 12, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .A(13, 26, SoDigitos(s.CNPJCPF))
      .A(27, 61, s.NomeSacado)
      .A(62, 96, s.Logradouro + QStringLiteral(", ") + s.Numero + u' ' + s.Complemento)
      .A(97, 111, s.Cidade)
      .A(112, 113, s.UF);
  // The CEP is zero-filled on the right, and never cut.
  const QString cep = SoDigitos(s.CEP);
  if (cep.size() > 8)
    r.Recusa(114, 121, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  r.L(114, 121, cep.leftJustified(8, u'0'))
      .L(122, 122,
         s.Pessoa == pFisica     ? QStringLiteral("1")
         : s.Pessoa == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("9"))
      .A(123, 135, Titulo.SeuNumero)
      .A(136, 136, c.Modalidade)
      .Data(137, 144, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(145, 146, especie ? QString::fromLatin1(especie) : QStringLiteral("39"))
      .L(147, 153, QStringLiteral("0002070"))
      .A(154, 157, convenio)
      .Brancos(158, 187)
      .Data(188, 195, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(196, 209, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"));
  if (nosso.isEmpty()) r.Zeros(210, 221);
  else r.N(210, 221, nosso, QStringLiteral("o nosso número"));
  r.L(222, 223, Titulo.ValorMoraJuros > Currency() ? QStringLiteral("50") : QStringLiteral("00"))
      .Valor(224, 237, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Valor(238, 251, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(252, 253, desconto ? QStringLiteral("53") : QStringLiteral("00"))
      .Data(254, 261, desconto ? Titulo.DataDesconto : TDateTime(0), QStringLiteral("ddmmyyyy"))
      .Valor(262, 275, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .L(276, 277, inst.Codigo1)
      .N(278, 279, inst.Dias1, QStringLiteral("os dias da primeira instrução"))
      .L(280, 281, inst.Codigo2)
      .N(282, 283, inst.Dias2, QStringLiteral("os dias da segunda instrução"))
      .N(284, 288, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
      .A(289, 328, c.Nome)
      .Brancos(329, 400);
  // Upper-cased within the file's code page: "µ" or "ß" keep the record's width.
  Remessa.append(MaiusculasDoArquivo(r.Texto()));
  // The slip keeps the instructions it went out with (worked out afresh from its
  // amounts and dates each time, so a second remittance writes the same record).
  Titulo.Instrucao1 = inst.Codigo1;
  // Both are set after the record is appended, so a title refused on the way keeps the
  // instructions it had.
  Titulo.Instrucao2 = inst.Codigo2;
}

// ---- Return ----

void TKvBancoBRB::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // Checked before the list is cleared, so a file of another kind leaves the loaded titles in
  // place. The caller must pass at least one line, since the header is read without a test for an
  // empty list.
  if (h.Texto(3, 7).toUpper() != u"RETORNO")
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  b.DataArquivo = h.Data(95, 8, ano);
  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // The loop's bounds leave out the first and last lines. Skipping here, before the title is
    // created, keeps other record types from adding empty titles.
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(93, 13);
    t->NumeroDocumento = l.Texto(129, 12);
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    t->DataOcorrencia = l.Data(111, 8, ano);
    // A field of zeros stands for no date, so the due date is not set from it; DataBaixa below is
    // guarded the same way.
    if (l.Inteiro(149, 8, 0) != 0) t->SetVencimento(l.Data(149, 8, ano));
    t->SetValorDocumento(l.Valor(157, 13));
    t->ValorIOF = l.Valor(219, 13);
    t->ValorAbatimento = l.Valor(232, 13);
    t->ValorDesconto = l.Valor(245, 13);
    t->ValorMoraJuros = l.Valor(206, 13);
    t->ValorOutrosCreditos = l.Valor(284, 13);
    t->ValorRecebido = l.Valor(258, 13);
    // Twelve positions, the form MontarCampoNossoNumero gives and NossoNumeroEmitido takes apart.
    t->SetNossoNumero(l.Texto(71, 12));
    t->ValorDespesaCobranca = l.Valor(180, 13);
    if (l.Inteiro(300, 8, 0) != 0) t->DataBaixa = l.Data(300, 8, ano);
  }
}

}  // namespace kvboleto
