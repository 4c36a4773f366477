/*
 * Writes the CNAB 400 remittance and reads the CNAB 400 return of bank 633, and builds the own
 * number and free field of its slips. The constructor sets numbers and widths the other methods
 * use, and the static tables turn codes into kinds, texts and reasons. In a remittance
 * GerarRegistroHeader400 must come first, on an empty list, since it carries the literal record
 * number 000001; GerarRegistroTransacao400 then numbers its records by the list's size. In a
 * return LerRetorno400 checks the header, refills the slip list and takes its reason texts from
 * CodMotivoRejeicaoToDescricao.
 */
#include "finance/boleto/banks/KvBancoRendimento.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as (Safra's correspondent table, with the
// bank's own meaning of 08, a settlement at the notary's, and 15, a write-off refused,
// which must never settle a title); another code is toRetornoTipo206, another kind
// writes "02".
const cnab::CodigoTipo kOcorrenciasRendimento[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoParcial},
    {8, toRetornoLiquidacaoCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoBaixadoEntregaFrancoPagamento},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoEntradaTituloCartorio},
    {40, toRetornoProtestadoBaixado},
    {41, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {42, toRetornoRetiradoCartorioManutencaoCarteira},
    {43, toRetornoDespesasProtesto},
};

// The bank's text of each code; a code without text (07, 11, 41, 42) has none.
const cnab::TextoCodigo kDescricoesRendimento[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {5, u"05-Campo Livre Alterado"},
    {6, u"06-Liquidacao Normal"},
    {8, u"08-Liquidação em Cartório"},
    {9, u"09-Baixa Automática"},
    {10, u"10-Baixa por ter sido liquidado"},
    {12, u"12-Confirma Abatimento"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Baixa Rejeitada"},
    {16, u"16-Instrução Rejeitada"},
    {19, u"19-Confirma Recebimento de Ordem de Protesto"},
    {20, u"20-Confirma Recebimento de Ordem de Sustação"},
    {22, u"22-Seu número alterado"},
    {23, u"23-Título enviado para cartório"},
    {24, u"24-Confirma recebimento de ordem de não protestar"},
    {28, u"28-Débito de Tarifas/Custas – Correspondentes"},
    {40, u"40-Tarifa de Entrada (debitada na Liquidação) "},
    {43, u"43-Baixado por ter sido protestado"},
    {96, u"96-Tarifa Sobre Instruções – Mês anterior"},
    {97, u"97-Tarifa Sobre Baixas – Mês Anterior"},
    {98, u"98-Tarifa Sobre Entradas – Mês Anterior"},
    {99, u"99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

// Remittance occurrence codes of the detail; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesRendimento[] = {
    {2, toRemessaBaixar},
    {3, toRemessaTipo27},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo17},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {20, toRemessaTipo38},
    {23, toRemessaTipo20},
    {24, toRemessaTipo21},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// The remittance codes read back.
const cnab::CodigoTipo kRemessasRendimento[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo17},            {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},        {10, toRemessaTipo26},            {18, toRemessaSustarProtestoBaixarTitulo},
    {47, toRemessaTipo38},
};

// Keyed by the short name a title carries in EspecieDoc, so "DM" is written as "01". For a name
// that is not here CodigoDaEspecie gives null, and positions 148-149 of the detail then take what
// cnab::EspecieNoCampo returns.
const cnab::EspecieCodigo kEspeciesRendimento[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                   {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

// The reasons of the three kinds that have them, by number.
const cnab::TextoCodigo kMotivosEntradaRendimento[] = {
    {3, u"03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {4, u"04-Sigla do Estado inválida"},
    {5, u"05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {6, u"06-Código do Banco inválido"},
    {8, u"08-Nome do sacado não informado"},
    {10, u"10-Logradouro não informado "},
    {14, u"14-Registro em duplicidade"},
    {19, u"19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, u"20-Valor de IOF não numérico"},
    {21, u"21-Movimento para título não cadastrado no sistema"},
    {22, u"22-Valor de desconto + abatimento maior que o valor do título"},
    {25, u"25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {26, u"26-Espécie de documento inválida"},
    {27, u"27-Data de emissão do título inválida"},
    {28, u"28-Seu número não informado"},
    {29, u"29-CEP é igual a espaço ou zeros; ou não numérico"},
    {30, u"30-Valor do título não numérico ou inválido"},
    {36, u"36-Valor de permanência (mora) não numérico"},
    {37, u"37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {38, u"38-Valor de desconto/abatimento não numérico ou inválido"},
    {39, u"39-Valor de abatimento não numérico"},
    {42, u"42-Título já existente em nossos registros. Nosso número não aceito"},
    {43, u"43-Título enviado em duplicidade nesse movimento"},
    {44, u"44-Título zerado ou em branco; ou não numérico na remessa"},
    {46, u"46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {51, u"51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {52, u"52-Sacador/Avalista não informado"},
    {53, u"53-Prazo de vencimento do título excede ao da contratação"},
    {54, u"54-Banco informado não é nosso correspondente 140-142"},
    {55, u"55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {56, u"56-Nosso número no correspondente não foi informado"},
    {57, u"57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {58, u"58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {60, u"60-CNPJ/CPF do sacado inválido – título recusado"},
    {87, u"87-Excede Prazo máximo entre emissão e vencimento"},
};
// Read for the kind toRetornoBaixadoEntregaFrancoPagamento, to which occurrence 16 maps and which
// this bank describes as "16-Instrução Rejeitada". Its numbers overlap those of the entry table
// with other meanings: 20 is a non-numeric IOF there and a missing free field here, so a reason
// cannot be read without its occurrence.
const cnab::TextoCodigo kMotivosInstrucaoRendimento[] = {
    {4, u"04-Data de vencimento não numérica ou inválida"},
    {5, u"05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {14, u"14-Registro em duplicidade"},
    {19, u"19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, u"20-Campo livre não informado"},
    {21, u"21-Título não registrado no sistema"},
    {22, u"22-Título baixado ou liquidado"},
    {26, u"26-Espécie de documento inválida "},
    {27, u"27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, u"28-Título tem instrução de cartório ativa"},
    {29, u"29-Título não tem instrução de carteira ativa"},
    {30, u"30-Existe instrução de não protestar, ativa para o título"},
    {36, u"36-Valor de permanência (mora) não numérico"},
    {37, u"37-Título Descontado – Instrução não permitida para a carteira"},
    {38, u"Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, u"39-Título em cartório"},
    {40, u"40-Instrução recusada – Reprovado no Represamento para Análise"},
    {44, u"44-Título zerado ou em branco; ou não numérico na remessa "},
    {51, u"51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {53, u"53-Prazo de vencimento do título excede ao da contratação"},
    {57, u"57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {99, u"99-Ocorrência desconhecida na remessa"},
};
// Read for the kind of occurrence 15, a refused write-off. Reason 05 here says the title was
// already written off or settled, while 05 in the two tables above is a bad due date.
const cnab::TextoCodigo kMotivosBaixaRendimento[] = {
    {5, u"05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, u"06-Solicitação de baixa para título não registrado no sistema"},
    {8, u"08-Solicitação de baixa para título em float"},
};

}  // namespace

// TamanhoAgencia and TamanhoConta are also read widths in LerRetorno400: the branch takes
// positions 27-30 and the account 31-37, so changing either here moves what is read from the
// bank's file. Nome is written in the header record and closes the message that refuses another
// bank's file.
TKvBancoRendimento::TKvBancoRendimento(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 633;
  Digito = 2;
  Nome = QStringLiteral("RENDIMENTO");
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

// True for c400 alone, the layout whose header and detail writers this class overrides.
bool TKvBancoRendimento::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The digit covers the wallet followed by the own number, with everything but digits dropped:
// wallet "01" and number "00000000012" are worked as "0100000000012". The printed own number and
// position 74 of the remittance both call this method, which keeps slip and file in agreement.
QString TKvBancoRendimento::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return cnab::DigitoBradesco(KvCalcDigito, SoDigitos(Titulo.Carteira() + Titulo.NossoNumero()));
}

// Gives the wallet, a slash, the number, a hyphen and the digit, as in 01/00000000012-D with D for
// the computed digit. Nothing is padded here, so the widths are the ones the title already holds.
QString TKvBancoRendimento::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoRendimento::MontarCampoLivre(const TKvTitulo& Titulo) {
  return cnab::CampoLivreBradesco(Nome, Titulo, Cedente(), QString());
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoRendimento::CodOcorrenciaToTipo(int Codigo) {
  // A code missing from the table, such as 05 or 22, becomes toRetornoTipo206 and is not refused,
  // so an occurrence unknown to the table does not stop the reading of a return file.
  return cnab::TipoOuOutro(kOcorrenciasRendimento, Codigo, toRetornoTipo206);
}

QString TKvBancoRendimento::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasRendimento, Tipo, QStringLiteral("02"));
}

QString TKvBancoRendimento::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // The text is found in two steps, kind to code and code to text, so both tables must use the
  // same numbers: toRetornoLiquidacaoCartorio gives "08", which gives "08-Liquidação em Cartório".
  // A kind with no code of its own ends with the text of "02".
  return cnab::DescricaoDoCodigo(kDescricoesRendimento, TipoOcorrenciaToCod(Tipo));
}

// The kind picks the table and the number picks the row. Number 5 is a bad due date under
// toRetornoEntradaRejeitada and an already settled title under toRetornoBaixaRejeitada. A kind
// other than the three tested gets an empty text, even when the bank sent a number.
QString TKvBancoRendimento::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  if (Tipo == toRetornoEntradaRejeitada) t = cnab::TextoDoCodigo(kMotivosEntradaRendimento, Codigo);
  else if (Tipo == toRetornoBaixadoEntregaFrancoPagamento) t = cnab::TextoDoCodigo(kMotivosInstrucaoRendimento, Codigo);
  else if (Tipo == toRetornoBaixaRejeitada) t = cnab::TextoDoCodigo(kMotivosBaixaRendimento, Codigo);
  else return QString();
  // A number without a row is shown in three digits, so 7 under a rejected entry reads "007 -
  // Outros Motivos". The user still sees which reason the bank gave.
  return t ? QString::fromUtf16(t) : InteiroComZeros(Codigo, 3) + QStringLiteral(" - Outros Motivos");
}

TKvTipoOcorrencia TKvBancoRendimento::CodOcorrenciaToTipoRemessa(int Codigo) {
  // Reading has a table of its own, so a code added to kInstrucoesRendimento is not read back
  // until it is added to kRemessasRendimento as well. A code that is not listed, 01 included,
  // reads as a registration.
  return cnab::TipoOuOutro(kRemessasRendimento, Codigo, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TKvBancoRendimento::GerarRegistroHeader400(int, QStringList& Remessa) {
  // The remittance number stays unnamed in the signature because this header has no field for it.
  // The fields run from 1 to 400 without a gap, so widening one means moving its neighbours.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 40, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("633"))
      .A(80, 94, Nome)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoRendimento::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Two kinds have a code at position 108: "1" for tcSimples and "2" for whatever else arrives
  // there. This refusal is what makes that two-way choice correct, since a third kind would
  // otherwise be written as "2".
  if (Titulo.CaracTitulo != tcSimples && Titulo.CaracTitulo != tcVinculada)
    r.Recusa(108, 108, QStringLiteral("o tipo de carteira"), QStringLiteral("não tem código no banco: use simples ou vinculada"));
  // The fine in percent with four decimals; a fixed amount as its exact share of the
  // title, a half to the even neighbour (R$ 0,21 of R$ 160,00 is 0,13125 %, 1312).
  qint64 multa = 0;
  // PercentualMulta holds a percentage or, when MultaValorFixo is set, an amount of money. A fine
  // of 2 % becomes 20000; llround absorbs the binary error of the product, where a plain cast
  // could drop the last unit. Without a fine the value stays 0.
  if (Titulo.PercentualMulta > 0)
    multa = !Titulo.MultaValorFixo ? std::llround(Titulo.PercentualMulta * 10000.0)
                                   : PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 10000,
                                                       TArredondaPercentual::MeioPar);
  // Protest days count from the due date: due on the 10th and protested on the 15th gives 5. A
  // missing protest date, or one not after the due date, leaves 0. The field at 392-393 has two
  // positions, so 99 is the most it can hold.
  int diasProtesto = 0;
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento())
    diasProtesto = DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto());
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesRendimento, especie);
  const QString pessoa = cnab::Pessoa400(s.Pessoa, "04");
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, pessoa)
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 31, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"));
  r.Brancos(32, 62);
  // The own number and its digit when the beneficiary issues the slip, so that the
  // bank registers the number the settlement matches; the bank's own slips go without.
  if (c.ResponEmissao == tbCliEmite)
    r.N(63, 73, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
        .Digito(74, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
        .Brancos(75, 89);
  else
    r.Zeros(63, 73).Brancos(74, 89);
  // Position 90 is "2" for fixed fines too, because a fixed amount has already been turned into a
  // percentage above. Position 90 and the value at 91-103 must therefore change together. Further
  // down, a discount date before the year 2000 counts as no date and is passed as 0.
  r.L(90, 90, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(91, 103, multa, QStringLiteral("o percentual da multa"))
      .L(104, 105, QStringLiteral("01"))
      .Brancos(106, 107)
      .L(108, 108, Titulo.CaracTitulo == tcSimples ? QStringLiteral("1") : QStringLiteral("2"))
      .L(109, 110, cnab::CodigoMovimento(kInstrucoesRendimento, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 119, Titulo.NumeroDocumento)
      .Brancos(120, 120)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("633"))
      .L(143, 147, QStringLiteral("00000"))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 160, QStringLiteral("0000"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto >= EncodeDate(2000, 1, 1) ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoa)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(315, 326, s.Bairro)
      // The CEP by its digits: one typed with its hyphen would lose its last one.
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 391)
      .N(392, 393, diasProtesto, QStringLiteral("os dias de protesto"))
      .N(394, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  // Both texts are built before either is appended, so a refusal while the message is formed
  // leaves no detail in the list without it. That is why the sequence is size + 2: with just the
  // header in the list, the detail is record 2 and the message record 3. A title with fewer than
  // two message lines gets no such record.
  const QString mensagem = Titulo.Mensagem.size() >= 2 ? MontarRegistroMensagem(Titulo, int(Remessa.size()) + 2) : QString();
  Remessa.append(detalhe);
  if (!mensagem.isEmpty()) Remessa.append(mensagem);
}

QString TKvBancoRendimento::MontarRegistroMensagem(const TKvTitulo& Titulo, int Sequencia) const {
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem"), &Titulo);
  r.L(1, 2, QStringLiteral("20"));
  // Index 1 is the second line of the message, so the first one is not sent. The four slots are
  // 3-82, 83-162, 163-242 and 243-322. value() gives an empty text past the end of the list, so a
  // title with two lines fills the first slot and leaves the others empty.
  for (int i = 1; i <= 4; ++i) r.A(3 + 80 * (i - 1), 82 + 80 * (i - 1), Titulo.Mensagem.value(i));
  r.Brancos(323, 394).N(395, 400, Sequencia, QStringLiteral("o número do registro"));
  return MaiusculasAZ(r.Texto());
}

// ---- CNAB 400 return ----

void TKvBancoRendimento::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // The header is tested against Numero before the slip object is touched, so a file refused here
  // leaves the current beneficiary and slip list as they were.
  const cnab::Cabecalho400 cab =
      cnab::LeCabecalho400(Linhas, arquivo, Numero, 20, arquivo.Nome + QStringLiteral(" não é um arquivo de retorno do ") + Nome);
  // TLinhaRetorno takes a start and a length, while TRegistroCnab takes a first and a last
  // position: the branch read with (27, 4) is positions 27-30. The last constructor argument is
  // the line number counted from one.
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // The beneficiary's code is padded to 14 places before it is handed over, the width
  // GerarRegistroHeader400 gives it at positions 27-40.
  cnab::CedenteRetorno400(b, cab, PreencheEsquerda(c.CodigoCedente.trimmed(), 14));
  if (b.LeCedenteRetorno) {
    c.SetAgencia(h.Aparado(27, TamanhoAgencia));
    c.SetConta(h.Aparado(31, TamanhoConta));
  }
  b.ListadeBoletos.Clear();
  // The loop leaves out the first and last lines, the header and the trailer, so a file of two
  // lines yields no titles. Other records that do not begin with "1" are skipped, but i still
  // counts them, which keeps i + 1 equal to the line's place in the file.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo& t = cnab::TituloRetorno400(*this, b, l, ano);
    t.SeuNumero = l.Texto(38, 25);
    t.NumeroDocumento = l.Aparado(117, 10);
    // The eight positions are read as one number: occurrence 03 with "00000008" gives 8 and then
    // "08-Nome do sacado não informado". The raw text and its description are appended as a pair,
    // so both lists keep the same length. The kind must already be set by TituloRetorno400, since
    // it selects the table.
    const qint64 motivo = l.Inteiro(378, 8, 0);
    if (motivo > 0) {
      t.MotivoRejeicaoComando.append(l.Texto(378, 8));
      t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(motivo)));
    }
    cnab::LeValoresCobranca400(l, t);
    t.ValorOutrosCreditos = l.Valor(280, 13);
    t.SetNossoNumero(l.Texto(63, 9));
    t.SetCarteira(l.Texto(108, 1));
    t.ValorDespesaCobranca = l.Valor(176, 13);
    // The credit date as day, month and two-digit year.
    if (l.Inteiro(296, 6, 0) != 0) t.DataCredito = l.Data(296, 6, ano);
  }
}

}  // namespace kvboleto
