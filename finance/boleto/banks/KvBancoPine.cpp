#include "finance/boleto/banks/KvBancoPine.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as (01 too reads as an entry); another code is
// toRetornoTipo290, another kind has no code.
const cnab::CodigoTipo kOcorrenciasPine[] = {
    {2, toRetornoEntradaConfirmada},
    {1, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {8, toRetornoLiquidacaoCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaTerSidoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {22, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoConfirmaRecebimentoOrdemNaoProtestar},
    {28, toRetornoDebitoTarifasCustasCorrespondentes},
    {40, toRetornoTarifaEntradaDebitadaLiquidacao},
    {43, toRetornoProtestadoBaixado},
    {96, toRetornoTarifaInstrucoesMesAnterior},
    {97, toRetornoTarifaBaixasMesAnterior},
};

const cnab::TextoCodigo kDescricoesPine[] = {
    {2, u"Entrada Confirmada"},
    {3, u"Entrada Rejeitada"},
    {6, u"Liquidação Normal"},
    {8, u"Liquidação em Cartório"},
    {9, u"Baixa Automática"},
    {10, u"Baixa por ter sido liquidado"},
    {12, u"Confirma Abatimento"},
    {13, u"Abatimento Cancelado"},
    {14, u"Vencimento Alterado"},
    {15, u"Baixa Rejeitada"},
    {16, u"Instrução Rejeitada"},
    {19, u"Confirma Recebimento de Ordem de Protesto"},
    {20, u"Confirma Recebimento de Ordem de Sustação"},
    {22, u"Seu número alterado"},
    {23, u"Título enviado para cartório"},
    {24, u"Confirma recebimento de ordem de não protestar"},
    {28, u"Débito de Tarifas/Custas – Correspondentes"},
    {40, u"Tarifa de Entrada (debitada na Liquidação)"},
    {43, u"Baixado por ter sido protestado"},
    {96, u"Tarifa Sobre Instruções – Mês anterior"},
    {97, u"Tarifa Sobre Baixas – Mês Anterior"},
};

// Remittance occurrence codes of the detail; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesPine[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar},         {18, toRemessaTipo10},
    {10, toRemessaTipo26},          {47, toRemessaTipo38},
};

// Document kinds, both ways.
const cnab::EspecieCodigo kEspeciesPine[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RE", "05"},
                                             {"AS", "08"}, {"DS", "12"}, {"CD", "31"}, {"OU", "99"}};

// The reasons of the three kinds that have them, by number.
const cnab::TextoCodigo kMotivosEntradaPine[] = {
    {3, u"03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {4, u"04-Sigla do Estado inválida "},
    {5, u"05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {6, u"06-Código do Banco inválido "},
    {8, u"08-Nome do sacado não informado "},
    {10, u"10-Logradouro não informado"},
    {14, u"14-Registro em duplicidade"},
    {19, u"19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, u"20-Valor de IOF não numérico"},
    {21, u"21-Movimento para título não cadastrado no sistema "},
    {22, u"22-Valor de desconto + abatimento maior que o valor do título "},
    {25, u"25-CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {26, u"26-Espécie de documento inválida "},
    {27, u"27-Data de emissão do título inválida"},
    {28, u"28-Seu número não informado"},
    {29, u"29-CEP é igual a espaço ou zeros; ou não numérico"},
    {30, u"30-Valor do título não numérico ou inválido "},
    {36, u"36-Valor de permanência (mora) não numérico"},
    {37, u"37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "},
    {38, u"38-Valor de desconto/abatimento não numérico ou inválido"},
    {39, u"39-Valor de abatimento não numérico"},
    {42, u"42-Título já existente em nossos registros. Nosso número não aceito "},
    {43, u"43-Título enviado em duplicidade nesse movimento "},
    {44, u"44-Título zerado ou em branco; ou não numérico na remessa "},
    {46, u"46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {51, u"51-Tipo/Número de Inscrição Sacador/Avalista Inválido "},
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
const cnab::TextoCodigo kMotivosBaixaPine[] = {
    {5, u"05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, u"06-Solicitação de baixa para título não registrado no sistema"},
    {8, u"08-Solicitação de baixa para título em float"},
};
const cnab::TextoCodigo kMotivosInstrucaoPine[] = {
    {4, u"04-Data de vencimento não numérica ou inválida"},
    {5, u"05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {14, u"14-Registro em duplicidade"},
    {19, u"19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, u"20-Campo livre não informado"},
    {21, u"21-Título não registrado no sistema"},
    {22, u"22-Título baixado ou liquidado"},
    {26, u"26-Espécie de documento inválida "},
    {27, u"27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, u"28-Título tem instrução de cartório ativa"},
    {29, u"29-Título não tem instrução de carteira ativa"},
    {36, u"36-Valor de permanência (mora) não numérico"},
    {37, u"37-Título Descontado – Instrução não permitida para a carteira"},
    {38, u"38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, u"39-Título em cartório"},
    {40, u"40-Instrução recusada – Reprovado no Represamento para Análise"},
    {44, u"44-Título zerado ou em branco; ou não numérico na remessa"},
    {51, u"51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {53, u"53-Prazo de vencimento do título excede ao da contratação"},
    {57, u"57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {99, u"99-Ocorrência desconhecida na remessa."},
};

}  // namespace

TKvBancoPine::TKvBancoPine(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Nome = QStringLiteral("Pine");
  Numero = 643;
  Digito = 2;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 6;
  TamanhoCarteira = 3;
}

bool TKvBancoPine::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

QString TKvBancoPine::DefineLocalPagamento() {
  return CorrespondenteBradesco ? QStringLiteral("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso")
                                : QStringLiteral("Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
}

QString TKvBancoPine::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return cnab::DigitoModulo10(KvCalcDigito, SoDigitos(Cedente().Agencia() + Titulo.Carteira() + Titulo.NossoNumero()));
}

QString TKvBancoPine::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoPine::MontarCampoCodigoCedente(const TKvTitulo&) {
  return Cedente().Agencia() + u'/' + Cedente().CodigoCedente;
}

QString TKvBancoPine::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  return r.N(1, 4, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(5, 7, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .N(8, 14, c.Operacao.trimmed().right(7), QStringLiteral("a operação"))
      .N(15, 24, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(25, 25, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Texto();
}

QString TKvBancoPine::MontarNossoNumeroRemessa(const TKvTitulo& Titulo) {
  const QString nosso = Cedente().ResponEmissao == tbCliEmite
                            ? PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum) + CalcularDigitoVerificador(Titulo)
                            : QString(11, QLatin1Char('0'));
  return nosso + Espacos(16);
}

QString TKvBancoPine::DefineCodigoCarteira(const TKvTitulo&) {
  return Cedente().ResponEmissao == tbCliEmite ? QStringLiteral("D") : QStringLiteral("1");
}

void TKvBancoPine::LerNossoNumeroRetorno(const TLinhaRetorno& Linha, TKvTitulo& Titulo) {
  Titulo.SetNossoNumero(Linha.Texto(63, 10));
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoPine::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasPine, Codigo, toRetornoTipo290);
}

QString TKvBancoPine::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasPine, Tipo, QString());
}

QString TKvBancoPine::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return cnab::DescricaoDoCodigo(kDescricoesPine, TipoOcorrenciaToCod(Tipo));
}

QString TKvBancoPine::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  if (Tipo == toRetornoEntradaRejeitada) t = cnab::TextoDoCodigo(kMotivosEntradaPine, Codigo);
  else if (Tipo == toRetornoBaixaRejeitada) t = cnab::TextoDoCodigo(kMotivosBaixaPine, Codigo);
  else if (Tipo == toRetornoInstrucaoRejeitada) t = cnab::TextoDoCodigo(kMotivosInstrucaoPine, Codigo);
  return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
}

// ---- CNAB 400 remittance ----

void TKvBancoPine::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .A(27, 46, c.CodigoCedente)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("643"))
      .A(80, 94, QStringLiteral("BANCO PINE"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  // The header starts the file.
  Remessa.clear();
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoPine::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesPine, especie);
  if (!codigoEspecie && especie.size() != 2)
    r.Recusa(148, 149, QStringLiteral("a espécie do documento \"%1\"").arg(especie),
             QStringLiteral("não tem código no banco nem cabe em duas posições"));
  const QString cep = SoDigitos(s.CEP);
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de oito dígitos"));
  // The fine: none, a fixed amount in cents or a percentage with four decimals.
  const QString codigoMulta = !(Titulo.PercentualMulta > 0)          ? QStringLiteral("0")
                              : Titulo.CodigoMulta == cmValorFixo    ? QStringLiteral("1")
                                                                     : QStringLiteral("2");
  const qint64 multa = codigoMulta == u"1"   ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta)
                       : codigoMulta == u"2" ? std::llround(Titulo.PercentualMulta * 10000.0)
                                             : 0;
  const int diasMulta = codigoMulta != u"0" && Titulo.DataMulta > 0 ? DiasEntre(Titulo.DataMulta, Titulo.Vencimento()) : 0;
  // Instruction "94": the first message line takes the guarantor's place.
  const bool instrucao94 = Titulo.Instrucao1 == u"94" || Titulo.Instrucao2 == u"94";
  const QString pessoa = Titulo.Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(18, 37, c.CodigoCedente)
      .A(38, 62, Titulo.NumeroDocumento)
      .L(63, 89, MontarNossoNumeroRemessa(Titulo))
      .L(90, 90, codigoMulta)
      .N(91, 103, multa, QStringLiteral("a multa"))
      .N(104, 105, diasMulta, QStringLiteral("os dias da multa"))
      .Brancos(106, 107)
      .L(108, 108, DefineCodigoCarteira(Titulo))
      .L(109, 110, cnab::CodigoMovimento(kInstrucoesPine, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, KvBanco->Numero(), QStringLiteral("o número do banco"))
      .L(143, 147, QStringLiteral("00000"))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : especie)
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.ValorDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoa)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 264, s.NomeSacado)
      .Brancos(265, 274)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(315, 326, s.Bairro)
      .ADireita(327, 334, cep)
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 391, instrucao94 ? Titulo.Mensagem.value(0) : av.NomeAvalista)
      .N(392, 393, Titulo.DataProtesto() > 0 ? DiasEntre(Titulo.DataProtesto(), Titulo.Vencimento()) : 0,
         QStringLiteral("os dias de protesto"))
      .L(394, 394, QStringLiteral("0"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  QStringList registros{MaiusculasAZ(r.Texto())};

  // The message record: the first five lines, or the second to the fifth after "94".
  const QStringList linhas = Titulo.Mensagem.mid(instrucao94 ? 1 : 0, instrucao94 ? 4 : 5);
  if (!linhas.isEmpty()) {
    TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
    m.L(1, 2, QStringLiteral("20"));
    for (int i = 0; i < 5; ++i) m.A(3 + 69 * i, 71 + 69 * i, linhas.value(i));
    m.Brancos(348, 394).N(395, 400, Remessa.size() + registros.size() + 1, QStringLiteral("o número do registro"));
    registros.append(MaiusculasAZ(m.Texto()));
  }
  // The guarantor record, unless Bradesco registers the slip.
  if (!CorrespondenteBradesco && !av.NomeAvalista.trimmed().isEmpty()) {
    const QString cepAvalista = SoDigitos(av.CEP);
    TRegistroCnab g = Registro(400, QStringLiteral("sacador avalista"), &Titulo);
    g.L(1, 1, QStringLiteral("5"))
        .Brancos(2, 121)
        .L(122, 123, av.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .N(124, 137, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador avalista"))
        .A(138, 177, av.Logradouro + u' ' + av.Numero + u' ' + av.Complemento)
        .A(178, 189, av.Bairro)
        .N(190, 197, cepAvalista, QStringLiteral("o CEP do sacador avalista"))
        .A(198, 212, av.Cidade)
        .A(213, 214, av.UF)
        .Brancos(215, 394)
        .N(395, 400, Remessa.size() + registros.size() + 1, QStringLiteral("o número do registro"));
    registros.append(MaiusculasAZ(g.Texto()));
  }
  Remessa += registros;
  cnab::RegistrosNotas400(Nome, Titulo, Remessa);
}

// ---- CNAB 400 return ----

void TKvBancoPine::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const cnab::Cabecalho400 cab =
      cnab::LeCabecalho400(Linhas, arquivo, 643, 20, arquivo.Nome + QStringLiteral("não é um arquivo de retorno do Banco Pine"));
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  ValidarDadosRetorno(QString(), QString(), false, cab.documento);
  if (!b.LeCedenteRetorno && cab.codigo != c.CodigoCedente.trimmed())
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido ") + cab.codigo + QStringLiteral(" c:") +
                          c.CodigoCedente);
  c.TipoInscricao = cab.inscricao == 1 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(cab.documento);
    c.CodigoCedente = cab.codigo;
    c.Nome = cab.nome;
  }
  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo& t = cnab::TituloRetorno400(*this, b, l, ano);
    t.NumeroDocumento = l.Texto(38, 25);
    t.SeuNumero = l.Texto(117, 10);
    t.SetCarteira(l.Texto(83, 3));
    const qint64 especie = l.Inteiro(174, 2, 0);
    t.EspecieDoc = QStringLiteral("OU");
    for (const cnab::EspecieCodigo& e : kEspeciesPine)
      if (especie == QString::fromLatin1(e.codigo).toInt()) t.EspecieDoc = QString::fromLatin1(e.especie);
    LerNossoNumeroRetorno(l, t);
    const QString carac = l.Texto(108, 1);
    t.CaracTitulo = carac == u"1" ? tcSimples : carac == u"2" ? tcVinculada : carac == u"3" ? tcCaucionada : tcDireta;
    t.ValorAbatimento = l.Valor(228, 13);
    t.ValorDesconto = l.Valor(241, 13);
    t.ValorPago = l.Valor(254, 13);
    t.ValorMoraJuros = l.Valor(267, 13);
    t.ValorRecebido = t.ValorPago + t.ValorMoraJuros;
    if (l.Texto(386, 2) != u"00") t.DataCredito = l.Data(386, 6, ano);
    const qint64 codigo = l.Inteiro(109, 2, 0);
    if (codigo != 3 && codigo != 15 && codigo != 16) continue;
    for (int m = 0; m < 5; ++m) {
      const QString motivo = l.Texto(378 + 2 * m, 2);
      qint64 n = 0;
      if (LeDigitos(motivo, n)) {
        if (n <= 0) continue;
        t.MotivoRejeicaoComando.append(motivo);
        t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(n)));
      } else if (!motivo.trimmed().isEmpty()) {
        // A letter code is kept as read, with the text of a reason the table lacks.
        t.MotivoRejeicaoComando.append(motivo);
        t.DescricaoMotivoRejeicaoComando.append(motivo + QStringLiteral(" - Outros Motivos"));
      }
    }
  }
}

// ---- Pine through Bradesco ----

TKvBancoPineBradesco::TKvBancoPineBradesco(TKvBanco* AOwner) : TKvBancoPine(AOwner) {
  Nome = QStringLiteral("Bradesco");
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 6;
  TamanhoCarteira = 2;
  CorrespondenteBradesco = true;
  NumeroCorrespondente = 643;
}

QString TKvBancoPineBradesco::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return cnab::DigitoBradesco(KvCalcDigito, SoDigitos(Titulo.Carteira() + Titulo.NossoNumero()));
}

QString TKvBancoPineBradesco::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoPineBradesco::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  return TKvBancoClass::MontarCampoCodigoCedente(Titulo);
}

QString TKvBancoPineBradesco::MontarCampoLivre(const TKvTitulo& Titulo) {
  return cnab::CampoLivreBradesco(Nome, Titulo, Cedente(), QString());
}

QString TKvBancoPineBradesco::MontarNossoNumeroRemessa(const TKvTitulo& Titulo) {
  // The digit may be "P": the block is text, zero-filled on the left.
  const QString nosso = Cedente().ResponEmissao == tbCliEmite
                            ? PreencheEsquerda(Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), 13)
                            : QString(13, QLatin1Char('0'));
  return QString(11, QLatin1Char('0')) + nosso + Espacos(3);
}

QString TKvBancoPineBradesco::DefineCodigoCarteira(const TKvTitulo&) {
  return Cedente().ResponEmissao == tbCliEmite ? QStringLiteral("4") : QStringLiteral("7");
}

void TKvBancoPineBradesco::LerNossoNumeroRetorno(const TLinhaRetorno& Linha, TKvTitulo& Titulo) {
  TKvBancoPine::LerNossoNumeroRetorno(Linha, Titulo);
  Titulo.NossoNumeroCorrespondente = Linha.Texto(95, TamanhoMaximoNossoNum);
}

}  // namespace kvboleto
