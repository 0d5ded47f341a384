<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>나 떠나고 있니?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>잔인하게 떠난다</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>틀린 지점</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Orv이 달리고 있는지 확인하십시오!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>제거는 계속할 수 없습니다!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>결정</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>나는 가야 해</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>나 없이는 너 자신을 돌봐야 해...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>제거 ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>선은 불안정하고 항상 갇혀 있습니다.</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>소프트웨어는 종종 문제가 있으며 함수는 정상적으로 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>다른 문제</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>귀하의 의견을 입력하십시오, 더 나은 경험을 제공하겠습니다 ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>불만을 제기하십시오</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>제거 프로그램이 이미 실행 중입니다!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>먼저 이미 열려 있는 제거를 완료하십시오.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN이 여기에 설치되어 있지 않습니다!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>%1에는 제거할 항목이 없습니다.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>이 폴더는 유지됩니다!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1은(는) 시스템 폴더 또는 홈 폴더이므로 제거할 수 없습니다. 아무것도 제거되지 않았습니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>보내는 중...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>피드백을 보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN이(가) 제거되었습니다.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>일부 파일을 제거할 수 없습니다.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>다음 항목이 남아 있습니다:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>의견을 보내 주셔서 감사합니다.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>작성한 의견이 사라집니다. 그래도 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>계속 작성</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>왜 떠나시나요?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>마운트된 파일 시스템이므로 그대로 두었습니다</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>제거할 수 있는 폴더가 아닙니다</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>시스템 폴더</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>홈 폴더</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>홈 폴더를 포함하는 폴더</translation>
    </message>
</context>
</TS>
