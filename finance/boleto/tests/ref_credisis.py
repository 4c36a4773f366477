#!/usr/bin/env python3
"""The reference of CrediSIS (097): the own-number digit (remainder 0 printed "1", 1
printed "0"), the 20-digit printed own number that is also the free field, the CNAB
400 remittance in the six- and seven-digit agreement forms (a detail and a fine record
per slip, the own number of the agreement's form or zeros where the bank numbers) and
the CNAB 240 one (segments P, Q and R) field by field, and returns in both layouts (and
both CNAB 400 forms) with every occurrence code of the bank and one it does not list.
Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, carteira_larga, cents, centesimos, principal, saida_boleto
from ref_tipos14 import PAGAMENTOS, nome


def nosso(t):
    return z(int(digitos(t["nosso_numero"])), 6)


def dv_credisis(t):
    r = calc(nosso(t), 2, 9, 0, 0)[1]
    return "1" if r == 0 else "0" if r == 1 else str(11 - r)


def impresso(ced, t):
    # A seven-digit agreement keeps its first six digits.
    return ("097" + dv_credisis(t) + z(int(digitos(ced["agencia"])), 4) + digitos(ced.get("convenio")).rjust(6, "0")[:6] +
            nosso(t))


def boleto_credisis(ced, t):
    corpo = "097" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + "00000" + impresso(ced, t)
    return saida_boleto(barras_de(corpo), dv_credisis(t), impresso(ced, t))


def sete(ced):
    return len((ced.get("convenio") or "").strip()) > 6


def composto(ced, t):
    conv, nn = (ced.get("convenio") or "").strip(), nosso(t)
    if len(conv) > 7:
        return nn
    if len(conv) == 7:
        return conv + nn[-10:]
    if len(conv) <= 4:
        return z(int(conv or 0), 4) + z(int(nn), 7)
    return z(int(conv), 6) + z(int(nn), 5)


MOV400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
          "toRemessaCancelarDesconto": "32", "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09",
          "toRemessaDispensarJuros": "11"}
MOV240 = {"toRemessaBaixar": "50"}
ESP400 = {"DMI": "03", "DSI": "05", "NP": "12", "RC": "17", "ME": "21", "NF": "23"}
ESP240 = {"DMI": "03", "DSI": "05", "NP": "12", "RC": "17", "NE": "21", "NF": "23"}
VARIACAO = {"vinculada": "02VIN", "descontada": "04DSC", "vendor": "08VDR"}


def dias(de, ate):
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def ra(t, n):
    return (t or "")[:n].rjust(n)


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    s7 = sete(ced)
    conv = (ced.get("convenio") or "").strip()
    ag4 = digitos(ced["agencia"])[-4:].rjust(4, "0")
    ct8 = z(int(digitos(ced["conta"])), 12)[-8:]
    cab = [(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag4), (31, 31, a(ced["agencia_digito"], 1)),
           (32, 39, ct8), (40, 40, a(ced["conta_digito"], 1)), (41, 46, "000000" if s7 else z(int(conv), 6)),
           (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "097"), (80, 94, a("097CENTRALCRED", 15)),
           (95, 100, data(agora, "ddmmyy")), (101, 107, z(d["remessa"], 7))]
    if s7:
        cab += [(108, 129, " " * 22), (130, 136, z(int(conv), 7)), (137, 394, " " * 258)]
    else:
        cab += [(108, 394, " " * 287)]
    recs = [cab + [(395, 400, "000001")]]
    cliente = ced.get("respon", "cliente") == "cliente"
    for t in d["titulos"]:
        s = t["sacado"]
        wc = int(t["carteira"])
        banco = wc in (11, 31, 51) or (wc in (12, 15, 17) and not cliente)
        nn = "0" * 20 if banco else composto(ced, t)
        dv = " " if banco else dv_credisis(t)
        mod = z(int((ced.get("modalidade") or "0").strip() or 0), 3)
        if s7:
            ini = [(1, 1, "7"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, ag4),
                   (22, 22, a(ced["agencia_digito"], 1)), (23, 30, ct8), (31, 31, a(ced["conta_digito"], 1)),
                   (32, 38, ra(conv, 7)), (39, 63, maiusculas(a(t.get("seu_numero"), 25))), (64, 80, z(int(nn), 17)),
                   (81, 84, "0000"), (85, 91, " " * 7), (92, 94, mod), (95, 101, "0" * 7)]
        else:
            ini = [(1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, ag4),
                   (22, 22, a(ced["agencia_digito"], 1)), (23, 30, ct8), (31, 31, a(ced["conta_digito"], 1)),
                   (32, 37, ra(conv, 6)), (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 73, ra(nn, 11)),
                   (74, 74, dv), (75, 78, "0000"), (79, 85, " " * 7), (86, 88, mod), (89, 101, "0" * 13)]
        venc, prot = t["vencimento"], t.get("data_protesto") or ""
        i1, i2 = (t.get("instrucao1") or "").strip(), z(int(t.get("instrucao2") or 0), 2)
        dias_prot = "  "
        if prot > venc:
            n = dias(venc, prot)
            if 3 <= n <= 5:
                primeira = z(n, 2) if i1 in ("", z(n, 2)) else z(int(i1), 2)
            elif i1 in ("", "06"):
                primeira, dias_prot = "06", z(n, 2)
            else:
                primeira = z(int(i1), 2)
        else:
            primeira = "07"
        if cents(t, "desconto") > 0:
            dd = "777777" if t.get("data_desconto", "") <= "2000-01-01" else data(t["data_desconto"], "ddmmyy")
        else:
            dd = "000000"
        esp = t.get("especie", "DM")
        rua = ", ".join([(s.get("logradouro") or "").strip(), (s.get("numero") or "").strip(),
                         (s.get("complemento") or "").strip()])
        var = VARIACAO.get(ced.get("carac"), " " * 5) if wc in (11, 17) else " " * 5
        recs.append(ini + [
            (102, 106, var), (107, 108, carteira_larga(t["carteira"], 2)), (109, 110, MOV400.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(venc, "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "001"), (143, 146, "0000"), (147, 147, " "),
            (148, 149, maiusculas(ESP400.get(esp, esp).rjust(2, "0")[:2])), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, primeira + i2),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, dd), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa"), "00")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 271, maiusculas(a(s["nome"], 37))),
            (272, 274, "   "), (275, 314, maiusculas(a(rua, 40))), (315, 326, maiusculas(a((s.get("bairro") or "").strip(), 12))),
            (327, 334, ra(digitos(s.get("cep")), 8)), (335, 349, maiusculas(a((s.get("cidade") or "").strip(), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 391, maiusculas(a((t.get("mensagem") or [""])[0], 40))),
            (392, 393, dias_prot), (394, 394, " "), (395, 400, z(len(recs) + 1, 6))])
        multa = float(t.get("multa") or 0) > 0
        recs.append([(1, 3, "599"), (4, 4, "2" if multa else "9"),
                     (5, 10, data(t.get("data_juros"), "ddmmyy") if multa else "000000"),
                     (11, 22, z(centesimos(t.get("multa") or "0"), 12)), (23, 394, " " * 372),
                     (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    cnpj, conv = digitos(ced["cnpjcpf"]), z(int(ced["convenio"]), 20)
    ag, ct, ctd = z(int(ced["agencia"]), 5), z(int(digitos(ced["conta"])), 12), ced.get("conta_digito") or "0"
    recs = [[(1, 3, "097"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, conv), (53, 57, ag), (58, 58, " "), (59, 70, ct), (71, 71, ctd), (72, 72, " "),
             (73, 102, maiusculas(sem_acentos(a(ced["nome"], 30)))), (103, 132, a("097CENTRALCREDI", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(rem, 6)), (164, 166, "101"), (167, 222, " " * 56),
             (223, 225, "CSP"), (226, 240, " " * 15)],
            [(1, 3, "097"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "060"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, conv), (54, 58, ag), (59, 59, " "),
             (60, 71, ct), (72, 72, ctd), (73, 73, " "), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80),
             (184, 191, z(rem, 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 240, " " * 41)]]
    emissao = {"banco_emite": "11", "banco_reemite": "41", "banco_nao_reemite": "52"}.get(ced.get("respon"), "22")
    for i, t in enumerate(d["titulos"]):
        s = t["sacado"]
        mov = MOV240.get(t.get("ocorrencia"), "01")
        venc, prot = t["vencimento"], t.get("data_protesto") or ""
        nn = impresso(ced, t)
        juros, desconto = cents(t, "juros") > 0, cents(t, "desconto") > 0
        ini = lambda k, seg: [(1, 3, "097"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(3 * i + k, 5)), (14, 14, seg),
                              (15, 15, " "), (16, 17, mov)]
        recs.append(ini(1, "P") + [
            (18, 22, ag), (23, 23, " "), (24, 35, ct), (36, 36, ctd), (37, 37, " "), (38, 57, nn), (58, 59, "11"),
            (60, 60, " "), (61, 62, emissao), (63, 77, a(t["documento"], 15)), (78, 85, data(venc, "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, ag), (106, 106, " "),
            (107, 108, a(ESP240.get(t.get("especie", "DM"), t.get("especie", "DM")), 2)),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, "1" if juros else "3"),
            (119, 126, data(t["data_juros"], "ddmmyyyy") if juros and t.get("data_juros") else "0" * 8),
            (127, 141, z(cents(t, "juros"), 13) + "00"),
            (142, 142, ("1" if t.get("data_desconto") else "3") if desconto else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desconto and t.get("data_desconto") else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 13) + "00"), (166, 195, " " * 30), (196, 220, a(t.get("seu_numero"), 25)),
            (221, 221, ("2" if t.get("dias_uteis") else "1") if prot else "3"),
            (222, 223, z(dias(venc, prot), 2) if prot > venc else "00"), (224, 227, " " * 4), (228, 229, "09"),
            (230, 240, " " * 11)])
        cep = digitos(s.get("cep")).rjust(8, "0")
        recs.append(ini(2, "Q") + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(s.get("logradouro", "") + " " + s.get("numero", "") + " " + s.get("complemento", ""), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 133, cep[:5]), (134, 136, cep[5:]),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)), (154, 209, " " * 56),
            (210, 212, "097"), (213, 232, nn), (233, 240, " " * 8)])
        multa = float(t.get("multa") or 0) > 0
        recs.append(ini(3, "R") + [
            (18, 18, "0"), (19, 26, "0" * 8), (27, 41, z(cents(t, "desconto2"), 15) if cents(t, "desconto2") else " " * 15),
            (42, 42, "0"), (43, 65, " " * 23), (66, 66, "2" if multa else "1"),
            (67, 74, data(t["data_juros"], "ddmmyyyy") if multa else " " * 8),
            (75, 89, (z(centesimos(t["multa"]), 13) + "00") if multa else "0" * 15), (90, 99, " " * 10),
            (100, 139, a(t.get("instrucao1"), 40)), (140, 179, a(t.get("instrucao2"), 40)), (180, 240, " " * 61)])
    n = len(d["titulos"])
    recs.append([(1, 3, "097"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(3 * n + 2, 6)),
                 (24, 29, "000000"), (30, 46, "0" * 17), (47, 240, " " * 194)])
    recs.append([(1, 3, "097"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(3 * n + 4, 6)), (30, 240, " " * 211)])
    return recs


# ---------------------------------------------------------------- returns, the bank's code tables

T240 = {2: 'toRetornoEntradaConfirmada', 3: 'toRetornoEntradaRejeitada', 4: 'toRetornoTransferenciaCarteiraEntrada', 5: 'toRetornoTransferenciaCarteiraBaixa', 6: 'toRetornoLiquidacaoNormal', 9: 'toRetornoBaixaAutomatica', 11: 'toRetornoSerArquivoTitulosPendentes', 12: 'toRetornoAbatimentoConcedido', 13: 'toRetornoAbatimentoCancelado', 14: 'toRetornoVencimentoAlterado', 15: 'toRetornoBaixadoEntregaFrancoPagamento', 17: 'toRetornoLiquidadoSemRegistro', 19: 'toRetornoConfirmacaoRecebimentoInstrucaoProtesto', 20: 'toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto', 23: 'toRetornoRemessaCartorio', 24: 'toRetornoRetiradoCartorioManutencaoCarteira', 25: 'toRetornoProtestadoBaixado', 26: 'toRetornoInstrucaoRejeitada', 27: 'toRetornoConfirmacaoAltOutrosDados', 28: 'toRetornoDebitoTarifasCustas', 29: 'toRetornoOcorrenciasPagador', 30: 'oc14::toRetornoAlteracaoOutrosDadosRejeitada', 44: 'toRetornoTituloPagoChequeDevolvido', 50: 'toRetornoTipo122'}
T400 = {2: 'toRetornoEntradaConfirmada', 3: 'toRetornoComandoRecusado', 5: 'toRetornoLiquidadoSemRegistro', 6: 'toRetornoLiquidacaoNormal', 7: 'toRetornoLiquidacaoConta', 8: 'toRetornoLiquidacaoSaldo', 9: 'toRetornoBaixaAutomatica', 10: 'toRetornoBaixaSolicitada', 11: 'toRetornoSerArquivoTitulosPendentes', 12: 'toRetornoAbatimentoConcedido', 13: 'toRetornoAbatimentoCancelado', 14: 'toRetornoVencimentoAlterado', 15: 'toRetornoLiquidacaoCartorio', 16: 'toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora', 19: 'toRetornoConfirmacaoRecebimentoInstrucaoProtesto', 20: 'toRetornoTipo153', 21: 'toRetornoTipo204', 22: 'toRetornoTipo175', 23: 'toRetornoRemessaCartorio', 24: 'toRetornoSustarProtesto', 25: 'toRetornoDispensarJuros', 28: 'toRetornoManutencaoTituloVencido', 31: 'toRetornoConcederDesconto', 32: 'toRetornoTipo163', 33: 'toRetornoTipo165', 34: 'toRetornoTipo98', 35: 'toRetornoAltInstrCobrJuros', 36: 'toRetornoTipo227', 37: 'toRetornoTipo170', 38: 'toRetornoTipo171', 39: 'toRetornoTipo99', 44: 'toRetornoTituloPagoChequeDevolvido', 46: 'toRetornoTipo122', 72: 'toRetornoTipo268', 96: 'toRetornoDespesasProtesto', 97: 'toRetornoSustarProtesto', 98: 'toRetornoDebitoCustasAntecipadas'}
C240 = {'toRetornoEntradaRejeitada': 3, 'toRetornoTransferenciaCarteiraEntrada': 4, 'toRetornoTransferenciaCarteiraBaixa': 5, 'toRetornoLiquidacaoNormal': 6, 'toRetornoBaixaAutomatica': 9, 'toRetornoSerArquivoTitulosPendentes': 11, 'toRetornoAbatimentoConcedido': 12, 'toRetornoAbatimentoCancelado': 13, 'toRetornoVencimentoAlterado': 14, 'toRetornoBaixadoEntregaFrancoPagamento': 15, 'toRetornoLiquidadoSemRegistro': 17, 'toRetornoConfirmacaoRecebimentoInstrucaoProtesto': 19, 'toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto': 20, 'toRetornoRemessaCartorio': 23, 'toRetornoRetiradoCartorioManutencaoCarteira': 24, 'toRetornoProtestadoBaixado': 25, 'toRetornoInstrucaoRejeitada': 26, 'toRetornoConfirmacaoAltOutrosDados': 27, 'toRetornoDebitoTarifasCustas': 28, 'toRetornoOcorrenciasPagador': 29, 'oc14::toRetornoAlteracaoOutrosDadosRejeitada': 30, 'toRetornoTituloPagoChequeDevolvido': 44, 'toRetornoTipo122': 50}
C400 = {'toRetornoEntradaRejeitada': 3, 'toRetornoLiquidadoSemRegistro': 5, 'toRetornoLiquidacaoNormal': 6, 'toRetornoLiquidacaoConta': 8, 'toRetornoLiquidacaoSaldo': 8, 'toRetornoBaixaSolicitada': 10, 'toRetornoSerArquivoTitulosPendentes': 11, 'toRetornoAbatimentoConcedido': 12, 'toRetornoAbatimentoCancelado': 13, 'toRetornoVencimentoAlterado': 14, 'toRetornoLiquidacaoCartorio': 15, 'toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora': 16, 'toRetornoConfirmacaoRecebimentoInstrucaoProtesto': 19, 'toRetornoTipo153': 20, 'toRetornoTipo204': 21, 'toRetornoTipo175': 22, 'toRetornoRemessaCartorio': 23, 'toRetornoSustarProtesto': 24, 'toRetornoDispensarJuros': 25, 'toRetornoManutencaoTituloVencido': 28, 'toRetornoConcederDesconto': 31, 'toRetornoTipo163': 32, 'toRetornoTipo165': 33, 'toRetornoTipo98': 34, 'toRetornoAltInstrCobrJuros': 35, 'toRetornoTipo227': 36, 'toRetornoTipo170': 37, 'toRetornoTipo171': 38, 'toRetornoTipo99': 39, 'toRetornoTituloPagoChequeDevolvido': 44, 'toRetornoTipo122': 46, 'toRetornoTipo268': 72, 'toRetornoDespesasProtesto': 96, 'toRetornoDespesasSustacaoProtesto': 97, 'toRetornoDebitoCustasAntecipadas': 98}
D240 = {2: '02 – Entrada confirmada', 3: '03 – Entrada Rejeitada', 4: '04 – Transferência de Carteira/Entrada', 5: '05 – Transferência de Carteira/Baixa', 6: '06 – Liquidação', 9: '09 – Baixa', 11: '11 – Títulos em Carteira (em ser)', 12: '12 – Confirmação Recebimento Instrução de Abatimento', 13: '13 – Confirmação Recebimento Instrução de Cancelamento Abatimento', 14: '14 – Confirmação Recebimento Instrução Alteração de Vencimento', 15: '15 – Franco de Pagamento', 17: '17 – Liquidação Após Baixa ou Liquidação Título Não Registrado', 19: '19 – Confirmação Recebimento Instrução de Protesto', 20: '20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto', 23: '23 – Remessa a Cartório', 24: '24 – Retirada de Cartório e Manutenção em Carteira', 25: '25 – Protestado e Baixado', 26: '26 – Instrução Rejeitada', 27: '27 – Confirmação do Pedido de Alteração de Outros Dados', 28: '28 – Débito de Tarifas/Custas', 29: '29 – Ocorrências do Sacado', 30: '30 – Alteração de Dados Rejeitada', 44: '44 – Título pago com cheque devolvido', 50: '50 – Título pago com cheque pendente de compensação'}
D400 = {2: '02-Confirmação de Entrada de Título', 3: '03-Comando recusado', 5: '05-Liquidado sem registro', 6: '06-Liquidação Normal', 7: '07-Liquidação por Conta', 8: '08-Liquidação por Saldo', 9: '09-Baixa de Título', 10: '10-Baixa Solicitada', 11: '11-Titulos em Ser', 12: '12-Abatimento Concedido', 13: '13-Abatimento Cancelado', 14: '14-Alteração de Vencimento do Titulo', 15: '15-Liquidação em Cartório', 16: '16-Confirmação de alteração de juros de mora', 19: '19-Confirmação de recebimento de instruções para protesto', 20: '20-Débito em Conta', 21: '21-Alteração do Nome do Sacado', 22: '22-Alteração do Endereço do Sacado', 23: '23-Indicação de encaminhamento a cartório', 24: '24-Sustar Protesto', 25: '25-Dispensar Juros', 28: '28-Manutenção de titulo vencido', 31: '31-Conceder desconto', 32: '32-Não conceder desconto', 33: '33-Retificar desconto', 34: '34-Alterar data para desconto', 35: '35-Cobrar multa', 36: '36-Dispensar multa', 37: '37-Dispensar indexador', 38: '38-Dispensar prazo limite para recebimento', 39: '39-Alterar prazo limite para recebimento', 44: '44-Título pago com cheque devolvido', 46: '46-Título pago com cheque, aguardando compensação', 72: '72-Alteração de tipo de cobrança', 96: '96-Despesas de Protesto', 97: '97-Despesas de Sustação de Protesto', 98: '98-Débito de Custas Antecipadas'}
PAGAM = {"240": {6, 17}, "400": {5, 6, 7, 8, 15}}
MOTIVOS = {("240", "toRetornoEntradaRejeitada", 8): "Nosso numero invalido",
           ("240", "toRetornoEntradaRejeitada", 99): "Contrato inexistente",
           ("240", "toRetornoBaixaAutomatica", 15): "15-Título Excluído",
           ("240", "toRetornoBaixaAutomatica", 1): "Por saldo",
           ("240", "toRetornoLiquidacaoNormal", 4): "Compensacao eletronica",
           ("240", "toRetornoDebitoTarifasCustas", 4): "04-Tarifa de Protesto",
           ("240", "toRetornoEntradaConfirmada", 0): "00-Por meio magnético",
           ("400", "toRetornoComandoRecusado", 67): "66-Título/carne rejeitado",
           ("400", "toRetornoEntradaConfirmada", 16): "16-Por alteração do código do cedente",
           ("400", "toRetornoLiquidacaoNormal", 1): "01-Liquidação normal",
           ("400", "toRetornoBaixaAutomatica", 14): "14-Protestado",
           ("400", "toRetornoBaixaSolicitada", 0): "00-Solicitada pelo cliente",
           ("400", "toRetornoLiquidadoSemRegistro", 5): "05-Liquidação de título sem registro (carteira 7 tipo 4)"}
FIXTURE = {"240": {3: [8, 99], 9: [15, 1], 6: [4], 28: [4], 2: [0]},
           "400": {3: [67], 2: [16], 6: [1], 9: [14], 10: [0], 5: [5]}}


def descricao(layout, cod):
    textos = D240 if layout == "240" else D400
    if textos.get(cod):
        return textos[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    tipos = T240 if layout == "240" else T400
    cnpj = digitos(ced["cnpjcpf"])
    s7 = sete(ced)
    conv = (ced.get("convenio") or "").strip()
    if layout == "400":
        cab = [(1, 26, "02RETORNO01" + a("COBRANCA", 15)), (27, 30, z(int(digitos(ced["agencia"])), 4)),
               (31, 31, ced["agencia_digito"]), (32, 39, z(int(digitos(ced["conta"])), 8)), (40, 40, ced["conta_digito"]),
               (41, 46, " " * 6 if s7 else z(int(conv), 6)), (47, 76, a(ced["nome"], 30)), (77, 79, "097"),
               (80, 94, a("097CENTRALCRED", 15)), (95, 100, hoje.strftime("%d%m%y")), (101, 107, z(d["arquivo"], 7))]
        cab += [(108, 149, " " * 42), (150, 156, conv), (157, 394, " " * 238)] if s7 else [(108, 394, " " * 287)]
        linhas = [monta(cab + [(395, 400, "000001")], 400)]
    else:
        linhas = [monta([(1, 3, "097"), (4, 17, " " * 14), (18, 18, "2"), (19, 32, z(cnpj, 14)),
                         (33, 41, z(int(conv), 9)), (42, 52, " " * 11), (53, 57, z(int(digitos(ced["agencia"])), 5)),
                         (58, 58, ced["agencia_digito"]), (59, 70, z(int(digitos(ced["conta"])), 12)),
                         (71, 71, ced["conta_digito"]), (72, 72, " "), (73, 102, a(ced["nome"], 30)),
                         (103, 142, " " * 40), (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")),
                         (152, 157, " " * 6), (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240),
                  monta([(1, 8, "09700011"), (9, 240, " " * 232)], 240)]
    esperado = []
    for i, cod in enumerate(sorted(tipos) + [77]):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAM[layout] else 0
        tipo = tipos.get(cod, "toRetornoTipo206")
        mot = FIXTURE[layout].get(cod, [])
        liquidacao = ""
        if layout == "400":
            if 2 <= cod <= 10:
                mot = mot or [0]
            else:
                mot = []
            nn = conv + z(s, 10) if s7 else z(int(conv), 4) + z(s, 7)
            corpo = ([(1, 1, "7" if i % 2 else "1"), (2, 38, " " * 37), (39, 63, a("SN%d" % i, 25)), (64, 70, " " * 7),
                      (71, 80, z(s, 10)), (81, 86, " " * 6), (87, 88, z(mot[0] if mot else 0, 2)), (89, 106, " " * 18)]
                     if s7 else
                     [(1, 1, "1"), (2, 37, " " * 36), (38, 62, a("SN%d" % i, 25)), (63, 73, nn),
                      (74, 80, " " * 7), (81, 82, z(mot[0] if mot else 0, 2)), (83, 106, " " * 24)])
            linhas.append(monta(corpo + [
                (107, 108, "17"), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
                (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
                (166, 175, " " * 10), (176, 181, hoje.strftime("%d%m%y") if pago else "000000"), (182, 188, z(250, 7)),
                (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 253, "0" * 39), (254, 266, z(pago, 13)),
                (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 394, " " * 102),
                (395, 400, z(len(linhas) + 1, 6))], 400))
            numero = int(z(s, 10)) if s7 else int(nn)
            if cod in (5, 6, 7, 8, 15, 46):
                liquidacao = z(cod, 2) if s7 else str(cod)
        else:
            linhas.append(monta([
                (1, 8, "09700013"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "), (16, 17, z(cod, 2)),
                (18, 51, " " * 34), (52, 57, z(s, 6)), (58, 58, "1"), (59, 73, a("DOC%d" % i if cod != 77 else "", 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
                (106, 130, a("SN%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)),
                (214, 223, "".join(z(m, 2) for m in mot).ljust(10)), (224, 240, " " * 17)], 240))
            linhas.append(monta([
                (1, 8, "09700013"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "), (16, 17, z(cod, 2)),
                (18, 32, z(50 if pago else 0, 15)), (33, 77, "0" * 45), (78, 92, z(pago, 15)), (93, 137, "0" * 45),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "00000000"),
                (154, 240, " " * 87)], 240))
            numero = s
        esperado.append({
            "tipo": nome(tipo), "codigo": z(cod, 2), "descricao": descricao(layout, cod),
            "motivos": [z(m, 2) for m in mot], "descricoes": [MOTIVOS.get((layout, tipo, m), "") for m in mot],
            "nosso_numero": numero, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(),
            "documento": "DOC%d" % i if not (layout == "240" and cod == 77) else z(s, 6),
            "pagamento": cod in PAGAM[layout], "liquidacao": liquidacao})
        assert (nome(tipo) in PAGAMENTOS) == (cod in PAGAM[layout]), (layout, cod)
    if layout == "400":
        linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    else:
        linhas.append(monta([(1, 8, "09700015"), (9, 240, " " * 232)], 240))
        linhas.append(monta([(1, 8, "09799999"), (9, 240, " " * 232)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_credisis(ced, t), lambda layout, d: registros_400(d) if layout == "400"
              else registros_240(d), retorno)
