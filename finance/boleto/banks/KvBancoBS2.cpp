/*
 * Writes the CNAB 400 remittance of bank 218, reads its return and supplies the base class with
 * the parts of the slip that are the bank's own. The own number ties it together:
 * digitoNossoNumero works out its digit, MontarCampoNossoNumero joins ten digits and that digit,
 * and both the free field and the detail record carry the result. The return brings the same
 * eleven characters back and NossoNumeroEmitido undoes them. Remittance records take their
 * sequence from the list they join, so header, details and trailer must be appended in that order
 * to a single list.
 */
#include "finance/boleto/banks/KvBancoBS2.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "finance/boleto/banks/KvCodigosInterBS2.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Read from code to type by CodOcorrenciaToTipo; a code outside the table, or a blank field read
// as 0, becomes toRetornoTipo290. The opposite direction and the texts come from the interbs2
// functions, not from here.
const cnab::CodigoTipo kOcorrenciasBS2[] = {
    {2, toRetornoEntradaConfirmada},     {3, toRetornoEntradaRejeitada},  {6, toRetornoLiquidacaoNormal},
    {9, toRetornoEntradaConfirmada2},    {10, toRetornoBaixaAutomatica},  {99, toRetornoInstrucaoRejeitada},
};

}  // namespace

TKvBancoBS2::TKvBancoBS2(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 6;
  Nome = QStringLiteral("Banco Bs2");
  Numero = 218;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 8;
  TamanhoCarteira = 3;
  CodigosMoraAceitos = QStringLiteral("012");
}

bool TKvBancoBS2::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoBS2::DefineLocalPagamento() { return QStringLiteral("Pagavel em qualquer banco até o vencimento."); }

// The calculator is cleared first so that nothing of an earlier calculation enters this one.
// Remainders 0 and 1 would give 11 and 10, which do not fit one position, so both become "1"; a
// remainder of 10 gives 1 as well. For 123 the sum is 3x2 + 2x3 + 1x4 = 16, the remainder 5 and
// the digit 6.
QString TKvBancoBS2::digitoNossoNumero(const QString& Digitos) {
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = Digitos;
  KvCalcDigito.Calcular();
  const int resto = KvCalcDigito.RestoDigito();
  return resto <= 1 ? QStringLiteral("1") : QString::number(11 - resto);
}

QString TKvBancoBS2::CalcularDigitoVerificador(const TKvTitulo& Titulo) { return digitoNossoNumero(Titulo.NossoNumero()); }

QString TKvBancoBS2::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  const QString d = SoDigitos(NossoNumeroLido);
  // Only a text of exactly eleven digits can be ten digits and their check digit; another length
  // is left to the base class.
  if (d.size() != 11) return TKvBancoClass::NossoNumeroEmitido(NossoNumeroLido);
  // A digit that is not the ten digits' own names none of the titles: the number read
  // stays whole with its zeros, as no receivable keeps it, and never names the title
  // of its eleven digits.
  const QString numero = d.left(10);
  // With 00000001236 the ten digits 0000000123 give 6, so the number issued is 123; with
  // 00000001235 the digit differs and all eleven digits are returned.
  if (digitoNossoNumero(numero) != d.right(1)) return d;
  return SemZerosEsquerda(numero);
}

QString TKvBancoBS2::MontarCodigoBarras(const TKvTitulo& Titulo) {
  qint64 n = 0;
  // An own number that is empty, unreadable or all zeros is refused here, before the base class
  // puts a barcode together around it.
  if (!LeInteiro(SoDigitos(Titulo.NossoNumero()), n) || n == 0)
    throw EKvBoletoRecusa(QStringLiteral("Banco %1 Nosso Número não Informado").arg(Nome));
  return TKvBancoClass::MontarCodigoBarras(Titulo);
}

QString TKvBancoBS2::MontarCampoLivre(const TKvTitulo& Titulo) {
  // The four pieces fill the 25 positions without a gap: 3 fixed, 10 of beneficiary code, 11 of
  // own number with its digit, 1 fixed.
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  r.L(1, 3, QStringLiteral("001"))
      .N(4, 13, Cedente().CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .N(14, 24, MontarCampoNossoNumero(Titulo), QStringLiteral("o nosso número"))
      .L(25, 25, QStringLiteral("8"));
  return r.Texto();
}

QString TKvBancoBS2::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // Filling to eleven and dropping the first character leaves ten digits, and the check digit
  // brings the text back to the eleven positions that the free field and the detail reserve. Thus
  // 123 becomes 0000000123 and then 00000001236.
  return PreencheEsquerda(Titulo.NossoNumero(), 11).mid(1) + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoBS2::MontarCampoCodigoCedente(const TKvTitulo&) {
  return Cedente().Agencia() + u'/' + Cedente().CodigoCedente;
}

QString TKvBancoBS2::CalcularNomeArquivoRemessa() {
  const TKvBoleto& b = Boleto();
  // The file number goes in without zeros in front, so file 7 ends in "_7.rem"; the directory
  // comes from the TKvBoleto.
  return CaminhoSistema(b.DirArqRemessa + QStringLiteral("/BS2_REM_") + FormataData(b.Agora(), QStringLiteral("ddmmyyyy")) +
                        u'_' + QString::number(b.NumeroArquivo) + QStringLiteral(".rem"));
}

void TKvBancoBS2::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The sequence is the constant 000001, so this record has to be the first of the list. The file
  // number at 390 is the one CalcularNomeArquivoRemessa uses, and the remittance number passed in
  // is ignored.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .A(27, 40, SoDigitos(c.CNPJCPF()))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("BS2"))
      .Data(95, 102, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Zeros(103, 111)
      .Brancos(112, 119)
      .L(120, 122, QStringLiteral("000"))
      .Brancos(123, 286)
      .L(287, 289, QStringLiteral("001"))
      .Brancos(290, 389)
      .N(390, 394, Boleto().NumeroArquivo, QStringLiteral("o número do arquivo"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoBS2::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Any instruction other than toRemessaBaixar goes out as "01". The discount date is passed as 0
  // when there is no discount. The date at 206 is the due date plus 20 days, and its guard keeps a
  // missing due date from turning into day 20 of the calendar. The fine is the percentage of 100
  // in cents, so 2% is written as 200. The sequence is the list's size plus one: the first detail
  // after the header is 000002.
  r.L(1, 1, QStringLiteral("1"))
      .Zeros(2, 11)
      .Brancos(12, 16)
      .L(17, 17, c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2"))
      // The beneficiary's document, the one the kind at 17 describes.
      .N(18, 31, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(32, 34)
      .Zeros(35, 59)
      .N(60, 70, MontarCampoNossoNumero(Titulo), QStringLiteral("o nosso número"))
      .Zeros(71, 80)
      .Brancos(81, 107)
      .L(108, 109, QStringLiteral("21"))
      .L(110, 111, Titulo.OcorrenciaOriginal.Tipo == toRemessaBaixar ? QStringLiteral("09") : QStringLiteral("01"))
      // The document zero-filled on the left, as the bank asks; its first ten characters.
      .L(112, 121, PreencheEsquerda(TextoArquivoBanco(Titulo.NumeroDocumento.trimmed()), 10, QLatin1Char('0')))
      .Data(122, 129, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(130, 142, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(143, 147)
      .L(148, 150, QStringLiteral("09N"))
      .Data(151, 158, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .Brancos(159, 160)
      .L(161, 161, QStringLiteral("0"))
      .Valor(162, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 181, Titulo.ValorDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(182, 194, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .N(195, 205, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual da multa"))
      .Data(206, 213, Titulo.Vencimento() > 0 ? Titulo.Vencimento() + 20 : 0, QStringLiteral("ddmmyyyy"))
      .Zeros(214, 218)
      .L(219, 220, TipoSacadoToCodigo(Titulo))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, SemAcentos(s.NomeSacado))
      .A(275, 314, SemAcentos(s.Logradouro))
      .A(315, 326, SemAcentos(s.Bairro))
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, SemAcentos(s.Cidade))
      .A(350, 351, SemAcentos(s.UF))
      .A(352, 391, SemAcentos(s.NomeSacado))
      .L(392, 394, QStringLiteral("000"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoBS2::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  // The list holds the header and the details at this point. With three slips its size is 4, so
  // the count is 3 and the trailer's own sequence 5.
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 6, Remessa.size() - 1, QStringLiteral("a quantidade de registros"))
      .Brancos(7, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

QString TKvBancoBS2::GerarRegistroHeader240(int) {
  throw EKvBoletoRecusa(QStringLiteral("Não permitido para o layout deste banco."));
}

void TKvBancoBS2::LerRetorno240(const QStringList&) {
  throw EKvBoletoRecusa(QStringLiteral("Não permitido para o layout deste banco."));
}

void TKvBancoBS2::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // The list must have at least one line, since the header is read without a size check.
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 makes a bank field that cannot be read differ from the bank's number, so
  // such a file is refused too.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  b.DataArquivo = h.Data(95, 8, ano);
  // Emptied only after the bank has been checked, so a file of another bank leaves the current
  // titles in place.
  b.ListadeBoletos.Clear();
  // A date that is not one leaves the title's.
  auto data = [ano](const TLinhaRetorno& L, int De, TDateTime Atual) {
    if (L.Inteiro(De, 8, 0) == 0) return Atual;
    const TDateTime d = L.Data(De, 8, ano);
    return d > 0 ? d : Atual;
  };
  // The first line is the header and the last is taken as the trailer, so neither is read as a
  // title. The line number given to TLinhaRetorno counts from 1, hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(120, 10);
    t->NumeroDocumento = l.Texto(120, 10);
    // Stored as the file gives it, check digit included; NossoNumeroEmitido is what turns it into
    // the number issued.
    t->SetNossoNumero(l.Texto(60, 11));
    t->SetCarteira(l.Texto(108, 2));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(110, 2, 0)));
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 110);
    t->EspecieDoc = QStringLiteral("DM");
    t->SetValorDocumento(l.Valor(154, 13));
    t->ValorRecebido = l.Valor(253, 13);
    // The amount at 253 serves as both the amount received and the amount paid.
    t->ValorPago = t->ValorRecebido;
    t->DataOcorrencia = l.Data(112, 8, ano);
    const TDateTime vencimento = data(l, 146, t->Vencimento());
    // The setter is called only for a date that differs, so a zeroed or invalid date in the file
    // does not touch the title's due date.
    if (vencimento != t->Vencimento()) t->SetVencimento(vencimento);
    t->DataCredito = data(l, 81, t->DataCredito);
  }
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBS2::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasBS2, Codigo, toRetornoTipo290);
}
QString TKvBancoBS2::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) { return interbs2::CodigoDoTipo(Tipo); }
QString TKvBancoBS2::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) { return interbs2::DescricaoDoTipo(Tipo); }
QString TKvBancoBS2::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return interbs2::MotivoDoTipo(Tipo, Codigo);
}
TKvTipoOcorrencia TKvBancoBS2::CodOcorrenciaToTipoRemessa(int Codigo) {
  return interbs2::TipoRemessaDoCodigo(Codigo);
}

}  // namespace kvboleto
